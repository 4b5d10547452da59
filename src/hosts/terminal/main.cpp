// The program's entry in a terminal.
#include "entry.h"
#include <quorvandine/terminal_host.h>

#ifndef QUORVANDINE_VERSION
#define QUORVANDINE_VERSION "unknown"
#endif

namespace {
// -h as on Windows, where /? is the usual spelling.
const char* const help[] = {"-h", nullptr};
} // namespace

int main(int argc, char** argv) {
    return program_entry(argc, argv,
                         {QUORVANDINE_VERSION, "terminal", help, "man quorvandine",
                          terminal::attach, terminal::use_screen_reader});
}
