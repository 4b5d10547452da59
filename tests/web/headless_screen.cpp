// The program on the headless host with a key script given as arguments,
// one key each: a character, or Enter, Tab, Shift+Tab, Backspace, Delete,
// ArrowLeft, ArrowRight, Escape, or the same keys by tmux's names (BTab,
// BSpace, DC, Left, Right, Space), for the terminal's and the console's
// end-to-end scripts. Prints the 25 rows of the screen where the
// program asked for the key after the last one, so the page's tests can
// compare the same keys typed into the page. Status 2 for a key it does not
// know, 1 when the program ended before the script did.
#include <cstdio>
#include <cstring>

#include "quorvandine.h"
#include <quorvandine/headless_host.h>

namespace {

int code_of(const char* name) {
    static constexpr struct {
        const char* name;
        int code;
    } named[] = {
        {"Enter", 13},
        {"Tab", 9},
        {"Shift+Tab", 256 + 15},
        {"Backspace", 8},
        {"Delete", 256 + 83},
        {"ArrowLeft", 256 + 75},
        {"ArrowRight", 256 + 77},
        {"Escape", 27},
        {"BTab", 256 + 15},
        {"BSpace", 8},
        {"DC", 256 + 83},
        {"Left", 256 + 75},
        {"Right", 256 + 77},
        {"Space", ' '},
    };
    for (const auto& n : named)
        if (std::strcmp(n.name, name) == 0) return n.code;
    if (std::strlen(name) == 1) return static_cast<unsigned char>(name[0]);
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    headless::HeadlessHost host;
    for (int k = 1; k < argc; ++k) {
        const int code = code_of(argv[k]);
        if (code < 0) {
            std::fprintf(stderr, "headless_screen: unknown key '%s'\n", argv[k]);
            return 2;
        }
        host.key(code);
    }
    const bool ended = host.run(run_program);
    for (const std::string& row : host.screen())
        std::printf("%s\n", row.c_str());
    return ended ? 1 : 0;
}
