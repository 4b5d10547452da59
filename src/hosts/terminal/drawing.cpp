// Drawing: the shown page of video memory to curses, only the cells that
// changed since the last draw, and the notice on a terminal too small for it.
// Owns drawn_, shown_, force_ and mode_; calls curses, pairs and the PC's page.
#include <algorithm>
#include <cstdio>

#include "cp437.h"
#include "host_state.h"

namespace terminal {

void TerminalHost::draw_cell(int row, int col, std::uint8_t ch, std::uint8_t attr) {
    const CellStyle s = style_for(attr, mode_);
    attr_t a = A_NORMAL;
    if (s.bold) a |= A_BOLD;
    if (s.blink) a |= A_BLINK;
    if (s.reverse) a |= A_REVERSE;
    if (s.underline) a |= A_UNDERLINE;
    const short pair = pair_for(s);
    if (s.invisible) ch = ' ';
    if (utf8_) {
        wchar_t text[2] = {static_cast<wchar_t>(cp437_to_unicode(ch)), 0};
        cchar_t cell;
        setcchar(&cell, text, a, pair, nullptr);
        mvadd_wch(row, col, &cell);
        return;
    }
    chtype glyph = static_cast<unsigned char>(ascii_fallback(ch));
    if (const char letter = line_drawing_letter(ch); letter != 0)
        glyph = NCURSES_ACS(static_cast<unsigned char>(letter));
    mvaddch(row, col, glyph | a | COLOR_PAIR(pair));
}

void TerminalHost::draw_notice() {
    char text[96];
    std::snprintf(text, sizeof text,
                  " This program needs an 80 x 25 terminal (this one is %d x %d) ", COLS, LINES);
    attrset(A_REVERSE);
    mvaddnstr(LINES - 1, 0, text, COLS);
    clrtoeol();
    attrset(A_NORMAL);
}

void TerminalHost::present() {
    if (!force_ && shown_ == pc::change_count()) return;
    const ColourMode mode = pc::video_mode() == 7 ? ColourMode::MonoAdapter : colour_mode_;
    if (mode != mode_) force_ = true;
    mode_ = mode;
    if (force_) erase();
    const std::uint8_t* page = pc::shown_page();
    const bool small = COLS < SCREEN_COLS || LINES < SCREEN_ROWS;
    const int rows = std::min(LINES - (small ? 1 : 0), SCREEN_ROWS);
    const int cols = std::min(COLS, SCREEN_COLS);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // Only the cells that changed since the last draw go to curses.
            const int at = (r * SCREEN_COLS + c) * 2;
            if (!force_ && page[at] == drawn_[at] && page[at + 1] == drawn_[at + 1]) continue;
            draw_cell(r, c, page[at], page[at + 1]);
            drawn_[at] = page[at];
            drawn_[at + 1] = page[at + 1];
        }
    if (small) draw_notice();
    const pc::Cursor& cur = pc::cursor();
    if (cur.hidden() || cur.x >= cols || cur.y >= rows) {
        curs_set(0);
    } else {
        curs_set(1);
        move(cur.y, cur.x);
    }
    if (force_) clearok(curscr, TRUE);
    refresh();
    force_ = false;
    shown_ = pc::change_count();
}

} // namespace terminal
