// The program's entry (contract in entry.h).
#include "entry.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "command_line.h"
#include "fd_output.h"
#include "quorvandine.h"
#include <platform.h>

namespace {

// The screen-reader mode, where the platform has it.
const char screen_reader_usage[] =
    "\n"
    "With --screen-reader (or QUORVANDINE_SCREEN_READER=1 in the environment)\n"
    "the terminal shows, line by line, what a screen reader is to say: each\n"
    "window's text, each page of the listing, the box the cursor is in with\n"
    "its name and what it holds, so that a screen reader in the terminal\n"
    "speaks them; without it the terminal shows the screen as it is.\n";

// What changes with the platform: the spellings of help, what the form is
// shown in (twice).
const char usage[] = "usage: quorvandine [--help%s | --version%s]\n"
                     "       quorvandine A B C LOW HIGH\n"
                     "\n"
                     "Solves a*x + b*y = c in integers and lists every solution whose x lies\n"
                     "strictly between two bounds.\n"
                     "\n"
                     "Without arguments it shows a form on an 80 x 25 screen in this %s.\n"
                     "Keys in the form: Tab and Shift-Tab move between boxes, Left and Right\n"
                     "move the cursor, Del and Backspace delete, Enter solves, Esc leaves (you\n"
                     "are asked whether to quit). In the listing any key shows the next page\n"
                     "and Esc ends it. Ctrl-C ends the program at once.\n"
                     "%s"
                     "\n"
                     "With five arguments it needs no %s: it solves A*x + B*y = C and\n"
                     "prints the solutions with LOW < x < HIGH (the bounds in either order) on\n"
                     "standard output, one per line, \"x = 4, y = -1\", or \"x = 2, y = any\n"
                     "integer\" when B is 0; for 0 0 0, which every pair solves, such a line\n"
                     "for each x between the bounds; nothing when none lies between them.\n"
                     "Each argument is an optional minus sign and digits, at most six\n"
                     "characters (-99999..999999), and nothing else: 12ab, +5, an empty\n"
                     "argument or a blank is refused; -5 is a number, not an option. Exit\n"
                     "status 0 when solved; 1 when there is no solution, with the reason on\n"
                     "standard error; 2 for a wrong argument.\n";

bool is(const char* arg, const char* option) {
    return std::strcmp(arg, option) == 0;
}

bool is_help(const char* arg, const program_platform& platform) {
    if (is(arg, "--help")) return true;
    for (const char* const* h = platform.help; *h != nullptr; ++h)
        if (is(arg, *h)) return true;
    return false;
}

// The text on standard output: 0, or 1 with a word on standard error when it
// could not be written (a full disk, a closed descriptor), as the listing
// does; a reader that has gone is no error to report.
int print(const char* text) {
    if (std::fputs(text, stdout) >= 0 && std::fflush(stdout) == 0) return 0;
    if (!pc::write_reader_gone())
        std::fprintf(stderr, "quorvandine: cannot write to standard output: %s\n",
                     std::strerror(errno));
    return 1;
}

} // namespace

int program_entry(int argc, char** argv, const program_platform& platform) {
    const bool help = argc > 1 && is_help(argv[1], platform);
    if (argc == 2 && help) {
        std::string spellings;
        for (const char* const* h = platform.help; *h != nullptr; ++h)
            spellings = spellings + " | " + *h;
        const bool sr = platform.screen_reader != nullptr;
        char text[sizeof usage + sizeof screen_reader_usage + 128];
        std::snprintf(text, sizeof text, usage, spellings.c_str(), sr ? " | --screen-reader" : "",
                      platform.screen, sr ? screen_reader_usage : "", platform.screen);
        return print(text);
    }
    if (argc == 2 && is(argv[1], "--version")) {
        char text[128];
        std::snprintf(text, sizeof text, "quorvandine %s\n", platform.version);
        return print(text);
    }
    if (argc == 2 && platform.screen_reader != nullptr && is(argv[1], "--screen-reader")) {
        platform.screen_reader(true);
        platform.attach("quorvandine");
        run_program();
        return 0;
    }
    if (argc > 1 && (help || std::strncmp(argv[1], "--", 2) == 0)) {
        const bool known = help || is(argv[1], "--version");
        say_line(2, "quorvandine: unknown argument '%s' (try --help)", argv[known ? 2 : 1]);
        return 2;
    }
    // The five numbers need neither the screen nor what shows it.
    if (argc > 1) return command_line(argc - 1, argv + 1, 1, 2);
    platform.attach("quorvandine");
    run_program();
    return 0;
}
