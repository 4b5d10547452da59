// Drawing: the runs of cells the core hands over, to curses (which sends the
// terminal only the cells that differ from what it shows), the colour pairs
// they need, the cursor, the terminal's size as the core asks for it, and the
// bell. Owns size_, drawn_once_, pairs_ and next_pair_; calls curses,
// size.h, modes.h (the scroll region of a new size), terminfo.h (the whole
// terminal cleared) and the core's looks.
#include "host_state.h"
#include "modes.h"
#include "terminfo.h"
#include <quorvandine/cp437.h>

namespace terminal {

// Colour pairs: allocated as cells first need them, so a terminal with few
// pairs still shows every page. Light grey on black, the page's usual colour,
// is pair 0: curses puts the terminal back to pair 0 after every update, so
// cells in it cost no colour changes at all. Without use_default_colors pair
// 0 is white on black set explicitly, so black stays black on any terminal.
short TerminalHost::pair_for(const CellStyle& s) {
    if (colour_mode_ == ColourMode::Mono) return 0;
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

void TerminalHost::draw_cell(int row, int col, std::uint8_t ch, std::uint8_t attr, bool mono) {
    const CellStyle s = colours::style_for(attr, mono, colour_mode_);
    attr_t a = A_NORMAL;
    if (s.bold) a |= A_BOLD;
    if (s.blink) a |= A_BLINK;
    if (s.reverse) a |= A_REVERSE;
    if (s.underline) a |= A_UNDERLINE;
    const short pair = pair_for(s);
    if (s.invisible) ch = ' ';
    if (utf8_) {
        wchar_t text[2] = {static_cast<wchar_t>(pc::cp437_to_unicode(ch)), 0};
        cchar_t cell;
        setcchar(&cell, text, a, pair, nullptr);
        mvadd_wch(row, col, &cell);
        return;
    }
    chtype glyph = static_cast<unsigned char>(pc::ascii_fallback(ch));
    if (const char letter = pc::line_drawing_letter(ch); letter != 0)
        glyph = NCURSES_ACS(static_cast<unsigned char>(letter));
    mvaddch(row, col, glyph | a | COLOR_PAIR(pair));
}

void TerminalHost::write(const hosts::Run& run) {
    if (listener_) return; // the words are written at the flush
    for (int c = run.from; c < run.to; ++c)
        draw_cell(run.row, c, run.cells[c * 2], run.cells[c * 2 + 1], run.mono);
}

// Curses clears the screen before its first update by itself; later, what
// it leaves (beyond its rows, or without bce) is cleared first.
void TerminalHost::clear() {
    if (listener_) return;
    erase();
    if (drawn_once_) {
        clear_whole_terminal();
        clearok(curscr, TRUE);
    }
}

void TerminalHost::place_cursor(const hosts::CursorPlace& cursor) {
    if (listener_) return;
    if (!cursor.visible) {
        curs_set(0);
        return;
    }
    curs_set(1);
    move(cursor.row, cursor.col);
}

void TerminalHost::flush() {
    if (listener_) {
        speak();
        return;
    }
    refresh();
    drawn_once_ = true;
}

// A new reported size: curses is told the capped one (the core then draws
// everything again on a cleared screen).
void TerminalHost::follow_size() {
    const TermSize now = reported_size();
    if (now.rows == 0 || now == size_) return;
    size_ = now;
    tell_size(now);
    const TermSize told = curses_size(now);
    if (told.rows != LINES || told.cols != COLS) resize_term(told.rows, told.cols);
    remember_size_for_signals();
}

hosts::ScreenSize TerminalHost::screen_size() {
    follow_size();
    // The words are read from the whole page, whatever the terminal shows.
    if (listener_) return {pc::SCREEN_ROWS, pc::SCREEN_COLS};
    return size_.rows > 0 ? hosts::ScreenSize{size_.rows, size_.cols}
                          : hosts::ScreenSize{LINES, COLS};
}

// What an end by a signal writes depends on the size: the scroll region of a
// terminal taller than curses knows, and the row the cursor is left on.
void TerminalHost::remember_size_for_signals() {
    remember_scroll_region(scroll_region_reset(size_, LINES, uses_alternate_screen()));
    remember_rows(size_.rows > 0 ? size_.rows : LINES);
}

void TerminalHost::repaint_from_scratch() {
    keypad_modes(true);
    if (listener_) return; // nothing of curses' is on the terminal
    curs_set(0);           // curses sends only changes: the present sends it again
    core_.repaint();
}

// The console's bell as the terminal's own: audible where the terminal has a
// bell, else its visible flash (curses chooses).
void TerminalHost::bell() {
    beep();
}

} // namespace terminal
