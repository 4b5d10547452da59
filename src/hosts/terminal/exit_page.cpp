// The page left on the normal screen: at a normal end (as DOS leaves its last
// screen) and before a child starts. Reads the PC's shown page; writes plain
// text on standard output, outside curses.
#include <cstdio>
#include <string>

#include "cp437.h"
#include "host_state.h"

#include <term.h>

namespace terminal {

bool TerminalHost::uses_alternate_screen() const {
    const char* smcup = tigetstr("smcup");
    return smcup != nullptr && smcup != reinterpret_cast<char*>(-1) && *smcup != 0;
}

// Leaves the last page readable on the normal screen, as DOS would.
void TerminalHost::finish() {
    present();
    endwin();
    if (uses_alternate_screen()) write_page();
}

// The page's rows up to its last non-blank one, as text on standard output.
void TerminalHost::write_page() {
    std::fflush(stdout);
    const std::uint8_t* page = pc::shown_page();
    int last = -1;
    for (int r = 0; r < SCREEN_ROWS; ++r)
        for (int c = 0; c < SCREEN_COLS; ++c)
            if (page[(r * SCREEN_COLS + c) * 2] != ' ' && page[(r * SCREEN_COLS + c) * 2] != 0)
                last = r;
    std::string out;
    for (int r = 0; r <= last; ++r) {
        std::string row;
        for (int c = 0; c < SCREEN_COLS; ++c) {
            const std::uint8_t ch = page[(r * SCREEN_COLS + c) * 2];
            if (utf8_)
                row += cp437_to_utf8(ch);
            else
                row += line_drawing_letter(ch) != 0 ? '+' : ascii_fallback(ch);
        }
        while (!row.empty() && row.back() == ' ')
            row.pop_back();
        out += row;
        out += '\n';
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
}

} // namespace terminal
