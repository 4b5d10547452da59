// Drawing: the runs of cells the core hands over into our screen buffer (each
// write is what the console, or the terminal a console is shown in, has to
// carry), the cursor at its place in its shape, and the window's size as the
// core asks for it. Owns window_ and the cursor last set.
#include <algorithm>

#include "console_state.h"
#include <quorvandine/cp437.h>

namespace console {

WORD console_attribute(const hosts::Look& look) {
    WORD a = static_cast<WORD>(look.fg | look.bg << 4);
    if (look.underline) a |= COMMON_LVB_UNDERSCORE;
    return a;
}

// Our buffer is the window's size, so nothing scrolls; the core draws a new
// size again whole.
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
}

hosts::ScreenSize ConsoleHost::screen_size() {
    follow_size();
    return {window_.Y, window_.X};
}

void ConsoleHost::clear() {
    DWORD done = 0;
    const DWORD cells = static_cast<DWORD>(window_.X) * static_cast<DWORD>(window_.Y);
    FillConsoleOutputCharacterW(buffer_, L' ', cells, COORD{0, 0}, &done);
    FillConsoleOutputAttribute(buffer_, 0x07, cells, COORD{0, 0}, &done);
}

void ConsoleHost::write(const hosts::Run& run) {
    CHAR_INFO cells[pc::SCREEN_COLS];
    for (int c = run.from; c < run.to; ++c) {
        const hosts::Look look = hosts::look_for(run.cells[c * 2 + 1], run.mono);
        CHAR_INFO& cell = cells[c - run.from];
        cell.Char.UnicodeChar =
            look.invisible ? L' ' : static_cast<wchar_t>(pc::cp437_to_unicode(run.cells[c * 2]));
        cell.Attributes = console_attribute(look);
    }
    const auto y = static_cast<SHORT>(run.row);
    SMALL_RECT region{static_cast<SHORT>(run.from), y, static_cast<SHORT>(run.to - 1), y};
    WriteConsoleOutputW(buffer_, cells, COORD{static_cast<SHORT>(run.to - run.from), 1},
                        COORD{0, 0}, &region);
}

// Scan lines to the console's percentage of the cell; a split cursor shows
// whole.
void ConsoleHost::place_cursor(const hosts::CursorPlace& cur) {
    const int lines = cur.lines;
    int percent =
        cur.start <= cur.end ? (std::min(cur.end, lines - 1) - cur.start + 1) * 100 / lines : 100;
    percent = std::clamp(percent, 1, 100);
    CONSOLE_CURSOR_INFO info{static_cast<DWORD>(percent), cur.visible ? TRUE : FALSE};
    if (info.dwSize != cursor_info_.dwSize || info.bVisible != cursor_info_.bVisible) {
        SetConsoleCursorInfo(buffer_, &info);
        cursor_info_ = info;
    }
    if (!cur.visible) return;
    const COORD at{static_cast<SHORT>(cur.col), static_cast<SHORT>(cur.row)};
    if (at.X != cursor_at_.X || at.Y != cursor_at_.Y) {
        SetConsoleCursorPosition(buffer_, at);
        cursor_at_ = at;
    }
}

} // namespace console
