// The program's entry: a few options, then the solver in this terminal.
#include <cstdio>
#include <cstring>

#include "quorvandine.h"
#include "terminal_host.h"

#ifndef QUORVANDINE_VERSION
// Used when the build defines no version, so that --version still has something to print.
#define QUORVANDINE_VERSION "unknown"
#endif

namespace {

const char usage[] = "usage: quorvandine [--help | --version]\n"
                     "\n"
                     "Solves a*x + b*y = c in integers and lists every solution whose x lies\n"
                     "strictly between two bounds, in an 80 x 25 text screen.\n"
                     "\n"
                     "Keys in the form: Tab and Shift-Tab move between boxes, Left and Right\n"
                     "move the cursor, Del and Backspace delete, Enter solves, Esc leaves (you\n"
                     "are asked whether to quit). In the listing any key shows the next page\n"
                     "and Esc ends it. Ctrl-C ends the program at once.\n";

bool is(const char* arg, const char* option) {
    return std::strcmp(arg, option) == 0;
}

} // namespace

int main(int argc, char** argv) {
    // The options count only when they stand alone; with anything after them they fall through to
    // the error below.
    if (argc == 2 && is(argv[1], "--help")) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (argc == 2 && is(argv[1], "--version")) {
        std::printf("quorvandine %s\n", QUORVANDINE_VERSION);
        return 0;
    }
    if (argc > 1) {
        // Picks the argument to blame: for "--help x" the option is known, so x is named; for "x"
        // alone, x itself. A known option gets here only with argc above 2, so argv[2] exists.
        const bool known = is(argv[1], "--help") || is(argv[1], "--version");
        std::fprintf(stderr, "quorvandine: unknown argument '%s' (try --help)\n",
                     argv[known ? 2 : 1]);
        return 2;
    }
    // Attached only after the options are dealt with, so help, version and errors print without
    // it, and before run_program, which needs the screen.
    terminal::attach("quorvandine");
    run_program();
    return 0;
}
