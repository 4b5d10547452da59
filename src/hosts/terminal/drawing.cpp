// Drawing: the shown page of video memory to curses, only the cells that
// changed since the last draw, and the notice on a terminal too small for it.
// An 80 x 24 terminal shows rows 1..24: nothing the program draws uses row 0
// but the listing's blank first line. Owns drawn_, shown_, force_, size_ and
// mode_; calls curses, pairs, size.h and the PC's page.
#include <algorithm>
#include <cstdio>

#include "host_state.h"
#include "restore.h"
#include <quorvandine/cp437.h>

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

void TerminalHost::draw_notice(TermSize real) {
    char text[96];
    std::snprintf(text, sizeof text,
                  " This program needs an 80 x 24 terminal (this one is %d x %d) ", real.cols,
                  real.rows);
    attrset(A_REVERSE);
    mvaddnstr(LINES - 1, 0, text, COLS);
    clrtoeol();
    attrset(A_NORMAL);
}

// A new reported size: curses is told the capped one, and everything is
// drawn again on a cleared screen.
void TerminalHost::follow_size() {
    const TermSize now = reported_size();
    if (now.rows == 0 || now == size_) return;
    size_ = now;
    tell_size(now);
    const TermSize told = curses_size(now);
    if (told.rows != LINES || told.cols != COLS) resize_term(told.rows, told.cols);
    remember_scroll_region(scroll_region_reset(size_, LINES, uses_alternate_screen()));
    force_ = true;
}

TerminalHost::Layout TerminalHost::layout() const {
    const TermSize real = size_.rows > 0 ? size_ : TermSize{LINES, COLS};
    Layout l;
    l.cols = std::min(COLS, SCREEN_COLS);
    if (real.cols >= SCREEN_COLS && real.rows == SCREEN_ROWS - 1) {
        l.first = 1;
        l.rows = SCREEN_ROWS - 1;
    } else if (real.cols >= SCREEN_COLS && real.rows >= SCREEN_ROWS) {
        l.rows = SCREEN_ROWS;
    } else {
        l.notice = true;
        l.rows = std::min(LINES - 1, SCREEN_ROWS);
    }
    return l;
}

void TerminalHost::present() {
    follow_size();
    if (!force_ && shown_ == pc::change_count()) return;
    const ColourMode mode = pc::video_mode() == 7 ? ColourMode::MonoAdapter : colour_mode_;
    if (mode != mode_) force_ = true;
    mode_ = mode;
    if (force_) erase();
    const std::uint8_t* page = pc::shown_page();
    const Layout l = layout();
    for (int r = l.first; r < l.first + l.rows; ++r)
        for (int c = 0; c < l.cols; ++c) {
            // Only the cells that changed since the last draw go to curses.
            const unsigned at = cell_offset(c, r);
            if (!force_ && page[at] == drawn_[at] && page[at + 1] == drawn_[at + 1]) continue;
            draw_cell(r - l.first, c, page[at], page[at + 1]);
            drawn_[at] = page[at];
            drawn_[at + 1] = page[at + 1];
        }
    if (l.notice) draw_notice(size_.rows > 0 ? size_ : TermSize{LINES, COLS});
    const pc::Cursor& cur = pc::cursor();
    if (cur.hidden() || cur.x >= l.cols || cur.y < l.first || cur.y >= l.first + l.rows) {
        curs_set(0);
    } else {
        curs_set(1);
        move(cur.y - l.first, cur.x);
    }
    // Curses clears the screen before its first update by itself.
    if (force_ && drawn_once_) clearok(curscr, TRUE);
    refresh();
    force_ = false;
    drawn_once_ = true;
    shown_ = pc::change_count();
}

} // namespace terminal
