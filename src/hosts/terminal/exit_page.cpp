// The page left on the normal screen: at a normal end (as DOS leaves its last
// screen) and before a child starts. Reads the PC's shown page; writes plain
// text on standard output, outside curses.
#include <cstdio>

#include "host_state.h"
#include "page_text.h"
#include "terminfo.h"

namespace terminal {

bool TerminalHost::uses_alternate_screen() const {
    const char* smcup = terminal_string("smcup");
    return smcup != nullptr && *smcup != 0;
}

// Leaves the last page readable on the normal screen, as DOS would.
void TerminalHost::finish() {
    present();
    give_back_screen();
    if (uses_alternate_screen()) write_page();
}

// Curses ends its mode; a terminal taller than curses knows gets its whole
// scroll region back first.
void TerminalHost::give_back_screen() {
    const std::string region = scroll_region_reset(size_, LINES, uses_alternate_screen());
    if (!region.empty()) {
        // Curses has flushed its own output at the last update.
        std::fwrite(region.data(), 1, region.size(), stdout);
        std::fflush(stdout);
    }
    endwin();
}

// The page's rows up to its last non-blank one, as text on standard output.
void TerminalHost::write_page() {
    static char text[PAGE_TEXT_BYTES];
    std::fflush(stdout);
    const std::size_t n = page_text(pc::shown_page(), text);
    std::fwrite(text, 1, n, stdout);
    std::fflush(stdout);
}

} // namespace terminal
