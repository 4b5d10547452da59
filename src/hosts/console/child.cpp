// The page in the console's own buffer: before a child runs there (so the
// message shown before it stays in sight and it goes on at the PC's cursor),
// at the top of its window; and at the end (as DOS leaves its last screen),
// below what the console showed before the program, as the terminal host
// writes it on the normal screen. Plain text in the buffer's own colours.
// Reads the PC's shown page.
#include <algorithm>

#include "console_state.h"
#include <quorvandine/cp437.h>
#include <quorvandine/text_extent.h>

namespace console {

// The rows up to the page's last non-blank one, each without its trailing
// blanks, written at the console's cursor: the console scrolls as it does for
// any program's output, and what it showed stays above.
void ConsoleHost::append_page() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(found_.out, &info)) return;
    const std::uint8_t* page = pc::shown_page();
    const int last = hosts::last_text_row(page);
    DWORD done = 0;
    if (last >= 0 && info.dwCursorPosition.X != 0)
        WriteConsoleW(found_.out, L"\r\n", 2, &done, nullptr);
    for (int r = 0; r <= last; ++r) {
        wchar_t text[pc::SCREEN_COLS];
        const int end = hosts::text_end(page, r);
        for (int c = 0; c < end; ++c) {
            const std::uint8_t ch = page[pc::cell_offset(c, r)];
            text[c] = hosts::blank_char(ch) ? L' ' : static_cast<wchar_t>(pc::cp437_to_unicode(ch));
        }
        WriteConsoleW(found_.out, text, static_cast<DWORD>(end), &done, nullptr);
        // A row as wide as the window has already wrapped onto the next line.
        if (end == 0 || !GetConsoleScreenBufferInfo(found_.out, &info) ||
            info.dwCursorPosition.X != 0)
            WriteConsoleW(found_.out, L"\r\n", 2, &done, nullptr);
    }
}

void ConsoleHost::leave_page_for_child() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(found_.out, &info)) return;
    const SMALL_RECT w = info.srWindow;
    const COORD size{static_cast<SHORT>(w.Right - w.Left + 1),
                     static_cast<SHORT>(w.Bottom - w.Top + 1)};
    const hosts::Layout l = hosts::layout_for({size.Y, size.X}, screen_name());
    const std::uint8_t* page = pc::shown_page();
    // At 80 x 24 the window shows rows 1..24; for the child, as on a
    // terminal, the rows from 0 where the last is blank, so that a message
    // on row 0 (the shell escape's) stays in sight.
    const bool from_top =
        l.first > 0 && hosts::last_text_row(page, l.rows, l.first + l.rows) < l.rows;
    const int from = from_top ? 0 : l.first;
    const int last = hosts::last_text_row(page, from, from + l.rows);
    DWORD done = 0;
    for (SHORT y = w.Top; y <= w.Bottom; ++y) {
        FillConsoleOutputCharacterW(found_.out, L' ', static_cast<DWORD>(size.X), COORD{w.Left, y},
                                    &done);
        FillConsoleOutputAttribute(found_.out, info.wAttributes, static_cast<DWORD>(size.X),
                                   COORD{w.Left, y}, &done);
    }
    for (int r = from; r <= last; ++r) {
        wchar_t text[pc::SCREEN_COLS];
        for (int c = 0; c < l.cols; ++c)
            text[c] = static_cast<wchar_t>(pc::cp437_to_unicode(page[pc::cell_offset(c, r)]));
        WriteConsoleOutputCharacterW(found_.out, text, static_cast<DWORD>(l.cols),
                                     COORD{w.Left, static_cast<SHORT>(w.Top + r - from)}, &done);
    }
    const pc::Cursor& cur = pc::cursor();
    const COORD at{static_cast<SHORT>(w.Left + std::min(cur.x, l.cols - 1)),
                   static_cast<SHORT>(w.Top + std::clamp(cur.y - from, 0, size.Y - 1))};
    SetConsoleCursorPosition(found_.out, at);
}

} // namespace console
