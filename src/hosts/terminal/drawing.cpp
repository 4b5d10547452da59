// Drawing: the shown page of video memory to curses, only the cells that
// changed since the last draw, the colour pairs they need, the notice on a
// terminal too small for the page, and the bell. An 80 x 24 terminal shows
// rows 1..24: nothing the program draws uses row 0 but the listing's blank
// first line. Owns drawn_, shown_, force_, size_, mode_, pairs_ and
// next_pair_ (others ask for a full repaint through repaint_all, or
// repaint_from_scratch); calls curses, size.h, modes.h (the scroll region of
// a new size, the keypad modes) and the PC's page.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "host_state.h"
#include "modes.h"
#include "terminfo.h"
#include <quorvandine/cp437.h>

namespace terminal {
namespace {

// The narrowest terminal the notice is wrapped for; a narrower one cuts it.
constexpr int NOTICE_MIN_COLS = 20;

// The notice's words, wrapped into lines of at most `width` characters;
// "80 x 24" and the size stay whole.
std::vector<std::string> notice_lines(TermSize real, int width) {
    const std::string words[] = {
        "This",    "program",
        "needs",   "an",
        "80 x 24", "terminal",
        "(this",   "one",
        "is",      std::to_string(real.cols) + " x " + std::to_string(real.rows) + ")"};
    std::vector<std::string> lines;
    std::string line;
    for (const std::string& w : words) {
        if (!line.empty() && static_cast<int>(line.size() + 1 + w.size()) > width) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + w;
    }
    lines.push_back(line);
    return lines;
}

// The notice's lines at a width of `cols` columns: a blank either side.
std::vector<std::string> notice_for(TermSize real, int cols) {
    return notice_lines(real, std::max(cols, NOTICE_MIN_COLS) - 2);
}

} // namespace

// Colour pairs: allocated as cells first need them, so a terminal with few
// pairs still shows every page. Light grey on black, the page's usual colour,
// is pair 0: curses puts the terminal back to pair 0 after every update, so
// cells in it cost no colour changes at all. Without use_default_colors pair
// 0 is white on black set explicitly, so black stays black on any terminal.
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

void TerminalHost::draw_cell(int row, int col, std::uint8_t ch, std::uint8_t attr) {
    const CellStyle s = colours::style_for(attr, mode_);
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

// The notice wrapped over the bottom rows, as many as it needs.
void TerminalHost::draw_notice(TermSize real, int first_row) {
    attrset(A_REVERSE);
    int row = first_row;
    for (const std::string& line : notice_for(real, COLS)) {
        if (row >= LINES) break;
        const std::string text = " " + line + " ";
        mvaddnstr(row++, 0, text.c_str(), COLS);
        attrset(A_NORMAL);
        clrtoeol();
        attrset(A_REVERSE);
    }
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
    remember_size_for_signals();
    force_ = true;
}

// What an end by a signal writes depends on the size: the scroll region of a
// terminal taller than curses knows, and the row the cursor is left on.
void TerminalHost::remember_size_for_signals() {
    remember_scroll_region(scroll_region_reset(size_, LINES, uses_alternate_screen()));
    remember_rows(size_.rows > 0 ? size_.rows : LINES);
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
        l.notice_rows = std::min(static_cast<int>(notice_for(real, COLS).size()), LINES);
        l.rows = std::min(LINES - l.notice_rows, SCREEN_ROWS);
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
    if (l.notice_rows > 0)
        draw_notice(size_.rows > 0 ? size_ : TermSize{LINES, COLS}, LINES - l.notice_rows);
    const pc::Cursor& cur = pc::cursor();
    if (cur.hidden() || cur.x >= l.cols || cur.y < l.first || cur.y >= l.first + l.rows) {
        curs_set(0);
    } else {
        curs_set(1);
        move(cur.y - l.first, cur.x);
    }
    // Curses clears the screen before its first update by itself; later,
    // what it leaves (beyond its rows, or without bce) is cleared first.
    if (force_ && drawn_once_) {
        clear_whole_terminal();
        clearok(curscr, TRUE);
    }
    refresh();
    force_ = false;
    drawn_once_ = true;
    shown_ = pc::change_count();
}

void TerminalHost::repaint_from_scratch() {
    keypad_modes(true);
    curs_set(0); // curses sends only changes: the present sends it again
    repaint_all();
}

// The console's bell as the terminal's own: audible where the terminal has a
// bell, else its visible flash (curses chooses).
void TerminalHost::bell() {
    beep();
}

} // namespace terminal
