// Colour pairs: allocated as cells first need them, so a terminal with few
// pairs still shows every page. Light grey on black, the page's usual colour,
// is pair 0: curses puts the terminal back to pair 0 after every update, so
// cells in it cost no colour changes at all. Without use_default_colors pair
// 0 is white on black set explicitly, so black stays black on any terminal.
// Owns pairs_ and next_pair_; calls curses only.
#include "host_state.h"

namespace terminal {

short TerminalHost::pair_for(const CellStyle& s) {
    if (mode_ == ColourMode::Mono || mode_ == ColourMode::MonoAdapter) return 0;
    if (s.fg == COLOR_WHITE && s.bg == COLOR_BLACK) return 0;
    const int key = s.bg * 16 + s.fg;
    if (pairs_[key] != 0) return pairs_[key];
    if (next_pair_ >= COLOR_PAIRS || next_pair_ > 255) {
        // Out of pairs: borrow one with the same background, else the first.
        for (int fg = 0; fg < 16; ++fg)
            if (pairs_[s.bg * 16 + fg] != 0) return pairs_[s.bg * 16 + fg];
        return 1;
    }
    init_pair(next_pair_, static_cast<short>(s.fg), static_cast<short>(s.bg));
    pairs_[key] = next_pair_;
    return next_pair_++;
}

} // namespace terminal
