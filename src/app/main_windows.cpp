// The program's entry on Windows: the same options, the five numbers on
// standard output (as text, so lines end CR LF as Windows programs write
// them), and without arguments the solver in this console.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "command_line.h"
#include "fd_output.h"
#include "quorvandine.h"
#include <quorvandine/console_host.h>

#ifndef QUORVANDINE_VERSION
#define QUORVANDINE_VERSION "unknown"
#endif

namespace {

const char usage[] = "usage: quorvandine [--help | --version]\n"
                     "       quorvandine A B C LOW HIGH\n"
                     "\n"
                     "Solves a*x + b*y = c in integers and lists every solution whose x lies\n"
                     "strictly between two bounds.\n"
                     "\n"
                     "Without arguments it shows a form in an 80 x 25 console screen. Keys in the\n"
                     "form: Tab and Shift-Tab move between boxes, Left and Right move the cursor,\n"
                     "Del and Backspace delete, Enter solves, Esc leaves (you are asked whether\n"
                     "to quit). In the listing any key shows the next page and Esc ends it.\n"
                     "Ctrl-C ends the program at once.\n"
                     "\n"
                     "With five arguments it needs no console: it solves A*x + B*y = C and\n"
                     "prints the solutions with LOW < x < HIGH (the bounds in either order) on\n"
                     "standard output, one per line, \"x = 4, y = -1\", or \"x = 2, y = any\n"
                     "integer\" when B is 0; nothing when none lies between the bounds. Each\n"
                     "argument is taken as a box of the form takes it: an optional minus sign\n"
                     "and digits, at most six characters (-99999..999999); -5 is a number, not\n"
                     "an option. Exit status 0 when solved; 1 when there is no solution, with\n"
                     "the reason on standard error; 2 for a wrong argument.\n";

bool is(const char* arg, const char* option) {
    return std::strcmp(arg, option) == 0;
}

// The text on standard output: 0, or 1 with a word on standard error when it
// could not be written (a full disk, a closed handle), as the listing does;
// a reader that has gone is no error to report.
int print(const char* text) {
    if (std::fputs(text, stdout) >= 0 && std::fflush(stdout) == 0) return 0;
    if (errno != EPIPE && !pipe_reader_gone())
        std::fprintf(stderr, "quorvandine: cannot write to standard output: %s\n",
                     std::strerror(errno));
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && is(argv[1], "--help")) return print(usage);
    if (argc == 2 && is(argv[1], "--version"))
        return print("quorvandine " QUORVANDINE_VERSION "\n");
    if (argc > 1 && std::strncmp(argv[1], "--", 2) == 0) {
        const bool known = is(argv[1], "--help") || is(argv[1], "--version");
        std::fprintf(stderr, "quorvandine: unknown argument '%s' (try --help)\n",
                     argv[known ? 2 : 1]);
        return 2;
    }
    // The five numbers need neither the console nor the screen.
    if (argc > 1) return command_line(argc - 1, argv + 1, 1, 2);
    console::attach("quorvandine");
    run_program();
    return 0;
}
