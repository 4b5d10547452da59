// The page in the console's own buffer: before a child runs there (so the
// message shown before it stays in sight and it goes on at the PC's cursor)
// and at the end (as DOS leaves its last screen). Plain text in the buffer's
// own colours, at the top of its window, as the terminal host writes it on
// the normal screen. Reads the PC's shown page.
#include <algorithm>

#include "console_state.h"
#include <quorvandine/cp437.h>

namespace console {
namespace {

bool blank_row(const std::uint8_t* page, int row) {
    for (int c = 0; c < SCREEN_COLS; ++c) {
        const std::uint8_t ch = page[cell_offset(c, row)];
        if (ch != ' ' && ch != 0) return false;
    }
    return true;
}

} // namespace

void ConsoleHost::leave_page(bool at_pc_cursor) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(found_.out, &info)) return;
    const SMALL_RECT w = info.srWindow;
    const COORD size{static_cast<SHORT>(w.Right - w.Left + 1),
                     static_cast<SHORT>(w.Bottom - w.Top + 1)};
    const Layout l = layout_for(size);
    const std::uint8_t* page = pc::shown_page();
    int last = l.first + l.rows - 1;
    while (last >= l.first && blank_row(page, last))
        --last;
    DWORD done = 0;
    for (SHORT y = w.Top; y <= w.Bottom; ++y) {
        FillConsoleOutputCharacterW(found_.out, L' ', static_cast<DWORD>(size.X), COORD{w.Left, y},
                                    &done);
        FillConsoleOutputAttribute(found_.out, info.wAttributes, static_cast<DWORD>(size.X),
                                   COORD{w.Left, y}, &done);
    }
    for (int r = l.first; r <= last; ++r) {
        wchar_t text[SCREEN_COLS];
        for (int c = 0; c < l.cols; ++c)
            text[c] = static_cast<wchar_t>(cp437_to_unicode(page[cell_offset(c, r)]));
        WriteConsoleOutputCharacterW(found_.out, text, static_cast<DWORD>(l.cols),
                                     COORD{w.Left, static_cast<SHORT>(w.Top + r - l.first)}, &done);
    }
    const pc::Cursor& cur = pc::cursor();
    COORD at{w.Left, static_cast<SHORT>(w.Top + std::max(0, last + 1 - l.first))};
    if (at_pc_cursor)
        at = COORD{static_cast<SHORT>(w.Left + std::min(cur.x, l.cols - 1)),
                   static_cast<SHORT>(w.Top + std::clamp(cur.y - l.first, 0, size.Y - 1))};
    const bool below = at.Y > w.Bottom;
    at.Y = std::min<SHORT>(at.Y, w.Bottom);
    SetConsoleCursorPosition(found_.out, at);
    // A page down to the window's last row: one line more below it.
    if (below) WriteConsoleW(found_.out, L"\n", 1, &done, nullptr);
}

} // namespace console
