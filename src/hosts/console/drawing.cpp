// Drawing: the shown page of video memory into our screen buffer, only the
// run of each row that changed since the last draw (each write is what the
// console, or the terminal a console is shown in, has to carry), the cursor
// at the PC's in its shape, and the notice on a window too small for the
// page. An 80 x 24 window shows rows 1..24, as the terminal host does. Owns
// drawn_, shown_, force_, window_, mode_ and the cursor last set.
#include <algorithm>
#include <cstdio>

#include "console_state.h"
#include <quorvandine/cp437.h>

namespace console {

WORD console_attribute(std::uint8_t attr, bool mono) {
    if (!mono) return attr;
    // Only these patterns of the colour bits mean anything to the adapter;
    // every other value is normal text, whatever its background.
    if ((attr & 0x77) == 0x00) return 0x00;
    if ((attr & 0x77) == 0x70) return 0x70;
    WORD a = (attr & 0x08) != 0 ? 0x0F : 0x07;
    if ((attr & 0x07) == 0x01) a |= COMMON_LVB_UNDERSCORE;
    return a;
}

ConsoleHost::Layout ConsoleHost::layout_for(COORD window) {
    Layout l;
    l.cols = std::min<int>(window.X, pc::SCREEN_COLS);
    if (window.X >= pc::SCREEN_COLS && window.Y == pc::SCREEN_ROWS - 1) {
        l.first = 1;
        l.rows = pc::SCREEN_ROWS - 1;
    } else if (window.X >= pc::SCREEN_COLS && window.Y >= pc::SCREEN_ROWS) {
        l.rows = pc::SCREEN_ROWS;
    } else {
        l.notice = true;
        l.rows = std::max(0, std::min<int>(window.Y - 1, pc::SCREEN_ROWS));
    }
    return l;
}

// Our buffer is the window's size, so nothing scrolls; a new size is drawn
// again whole.
void ConsoleHost::follow_size() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(buffer_, &info)) return;
    const COORD now{static_cast<SHORT>(info.srWindow.Right - info.srWindow.Left + 1),
                    static_cast<SHORT>(info.srWindow.Bottom - info.srWindow.Top + 1)};
    if (now.X == window_.X && now.Y == window_.Y && info.dwSize.X == now.X &&
        info.dwSize.Y == now.Y)
        return;
    // The window first where the buffer shrinks, the buffer first where it grows.
    const SMALL_RECT whole{0, 0, static_cast<SHORT>(now.X - 1), static_cast<SHORT>(now.Y - 1)};
    SetConsoleWindowInfo(buffer_, TRUE, &whole);
    SetConsoleScreenBufferSize(buffer_, now);
    SetConsoleWindowInfo(buffer_, TRUE, &whole);
    window_ = now;
    force_ = true;
}

void ConsoleHost::draw_row(int row, int from, int to, const Layout& l) {
    const bool mono = mode_ == 7;
    CHAR_INFO cells[pc::SCREEN_COLS];
    const std::uint8_t* page = pc::shown_page();
    for (int c = from; c < to; ++c) {
        const unsigned at = pc::cell_offset(c, row);
        const WORD attr = console_attribute(page[at + 1], mono);
        cells[c - from].Char.UnicodeChar =
            attr == 0 ? L' ' : static_cast<wchar_t>(pc::cp437_to_unicode(page[at]));
        cells[c - from].Attributes = attr;
    }
    const SHORT y = static_cast<SHORT>(row - l.first);
    SMALL_RECT region{static_cast<SHORT>(from), y, static_cast<SHORT>(to - 1), y};
    WriteConsoleOutputW(buffer_, cells, COORD{static_cast<SHORT>(to - from), 1}, COORD{0, 0},
                        &region);
}

void ConsoleHost::draw_notice() {
    char text[96];
    const int n = std::snprintf(text, sizeof text,
                                " This program needs an 80 x 24 console (this one is %d x %d) ",
                                window_.X, window_.Y);
    CHAR_INFO cells[pc::SCREEN_COLS];
    const int width = std::min<int>({n, window_.X, pc::SCREEN_COLS});
    if (width <= 0 || window_.Y <= 0) return;
    for (int c = 0; c < width; ++c) {
        cells[c].Char.UnicodeChar = static_cast<unsigned char>(text[c]);
        cells[c].Attributes = 0x70;
    }
    const SHORT y = static_cast<SHORT>(window_.Y - 1);
    SMALL_RECT region{0, y, static_cast<SHORT>(width - 1), y};
    WriteConsoleOutputW(buffer_, cells, COORD{static_cast<SHORT>(width), 1}, COORD{0, 0}, &region);
}

// Scan lines to the console's percentage of the cell: 8 lines a cell in the
// colour modes, 14 on the monochrome adapter; a split cursor shows whole.
void ConsoleHost::show_cursor(const Layout& l) {
    const pc::Cursor& cur = pc::cursor();
    const bool visible =
        !cur.hidden() && cur.x < l.cols && cur.y >= l.first && cur.y < l.first + l.rows;
    const int lines = mode_ == 7 ? 14 : 8;
    const int start = cur.start & 0x1F, end = cur.end & 0x1F;
    int percent = start <= end ? (std::min(end, lines - 1) - start + 1) * 100 / lines : 100;
    percent = std::clamp(percent, 1, 100);
    CONSOLE_CURSOR_INFO info{static_cast<DWORD>(percent), visible ? TRUE : FALSE};
    if (info.dwSize != cursor_info_.dwSize || info.bVisible != cursor_info_.bVisible) {
        SetConsoleCursorInfo(buffer_, &info);
        cursor_info_ = info;
    }
    if (!visible) return;
    const COORD at{static_cast<SHORT>(cur.x), static_cast<SHORT>(cur.y - l.first)};
    if (at.X != cursor_at_.X || at.Y != cursor_at_.Y) {
        SetConsoleCursorPosition(buffer_, at);
        cursor_at_ = at;
    }
}

void ConsoleHost::present() {
    follow_size();
    if (pc::video_mode() != mode_) force_ = true;
    if (!force_ && shown_ == pc::change_count()) return;
    mode_ = pc::video_mode();
    const Layout l = layout_for(window_);
    if (force_) {
        DWORD done = 0;
        const DWORD cells = static_cast<DWORD>(window_.X) * static_cast<DWORD>(window_.Y);
        FillConsoleOutputCharacterW(buffer_, L' ', cells, COORD{0, 0}, &done);
        FillConsoleOutputAttribute(buffer_, 0x07, cells, COORD{0, 0}, &done);
    }
    const std::uint8_t* page = pc::shown_page();
    for (int r = l.first; r < l.first + l.rows; ++r) {
        int from = 0, to = l.cols;
        if (!force_) {
            // The run from the first changed cell to the last: one write.
            auto same = [&](int c) {
                const unsigned at = pc::cell_offset(c, r);
                return page[at] == drawn_[at] && page[at + 1] == drawn_[at + 1];
            };
            while (from < to && same(from))
                ++from;
            while (to > from && same(to - 1))
                --to;
        }
        if (from < to) draw_row(r, from, to, l);
    }
    std::copy(page, page + pc::PAGE_BYTES, drawn_.begin());
    if (l.notice) draw_notice();
    show_cursor(l);
    force_ = false;
    shown_ = pc::change_count();
}

} // namespace console
