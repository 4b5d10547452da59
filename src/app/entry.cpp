// The program's entry (contract in entry.h).
#include "entry.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "command_line.h"
#include "fd_output.h"
#include "quorvandine.h"
#include <platform.h>

namespace {

// What changes with the platform: the spellings of help, the screen-reader
// mode where there is one, what the form is shown in, where the rest is
// told. The detail lives in the manual.
const char usage[] = "usage: quorvandine [--help%s | --version%s]\n"
                     "       quorvandine [--] A B C LOW HIGH\n"
                     "\n"
                     "Solves A*x + B*y = C in integers. Without arguments it shows a form in\n"
                     "this %s; with five it prints each solution with LOW < x < HIGH.\n"
                     "\n"
                     "  A B C      the equation: an optional minus sign and digits, at most\n"
                     "             six characters (-99999..999999)\n"
                     "  LOW HIGH   the bounds of x, in either order, themselves excluded\n"
                     "  --         ends the options (what follows is numbers)\n"
                     "%s"
                     "\n"
                     "Exit status: 0 solved (also with no x between the bounds), 1 no solution\n"
                     "(the reason on standard error), 2 a wrong argument.\n"
                     "\n"
                     "Example: quorvandine 3 5 7 0 20 prints x = 4, y = -1 ... x = 19, y = -10\n"
                     "\n"
                     "The form's keys, the listing and the rest: %s\n";

// The screen-reader mode's line, where the platform has it.
const char screen_reader_usage[] =
    "  --screen-reader\n"
    "             the form as lines that a screen reader in the terminal speaks\n"
    "             (also QUORVANDINE_SCREEN_READER=1)\n";

bool is(const char* arg, const char* option) {
    return std::strcmp(arg, option) == 0;
}

// A switch spelled with "/" (Windows') is read in any case, /H as /h.
bool is_switch(const char* arg, const char* option) {
    if (option[0] != '/') return is(arg, option);
    for (; *option != '\0'; ++arg, ++option)
        if (std::tolower(static_cast<unsigned char>(*arg)) != *option) return false;
    return *arg == '\0';
}

bool is_help(const char* arg, const program_platform& platform) {
    if (is(arg, "--help")) return true;
    for (const char* const* h = platform.help; *h != nullptr; ++h)
        if (is_switch(arg, *h)) return true;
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
        char text[sizeof usage + sizeof screen_reader_usage + 256];
        std::snprintf(text, sizeof text, usage, spellings.c_str(), sr ? " | --screen-reader" : "",
                      platform.screen, sr ? screen_reader_usage : "", platform.more);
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
    // "--" ends the options, as for every POSIX tool: the numbers follow it
    // (alone, it is no argument at all).
    if (argc > 1 && is(argv[1], "--")) {
        if (argc > 2) return command_line(argc - 2, argv + 2, 1, 2);
        argc = 1;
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
