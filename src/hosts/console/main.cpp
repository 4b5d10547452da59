// The program's entry in a Windows console. Standard output stays in text
// mode, so the listing's lines end CR LF, as Windows programs write text.
#include "entry.h"
#include <quorvandine/console_host.h>

#ifndef QUORVANDINE_VERSION
#define QUORVANDINE_VERSION "unknown"
#endif

int main(int argc, char** argv) {
    return program_entry(argc, argv, {QUORVANDINE_VERSION, "console", console::attach});
}
