/*
 * Console text goes character by character into the shown page at the machine's cursor. con_puts
 * and con_printf both feed con_putchar, which acts on control characters, passes the rest to
 * put_glyph and notes the change so that a host knows to redraw.
 */
#include <quorvandine/console.h>

#include <cstdarg>
#include <cstdio>

#include <machine_state.h>
#include <quorvandine/fatal.h>
#include <quorvandine/host.h>

namespace {

void new_line(pc::Cursor& cur) {
    cur.x = 0;
    // A row beyond 24, which set_xy permits, also ends on row 24 with a scroll.
    if (cur.y >= pc::SCREEN_ROWS - 1) {
        cur.y = pc::SCREEN_ROWS - 1;
        pc::scroll_rect(0, 0, pc::SCREEN_ROWS - 1, pc::SCREEN_COLS - 1, 1, 7, true);
    } else {
        ++cur.y;
    }
}

// A character written where the cursor stands, then one column on.
void put_glyph(pc::Cursor& cur, unsigned char c) {
    // The cursor can stand outside the screen and cell_offset tests no range, so both coordinates
    // are corrected before the write.
    if (cur.x >= pc::SCREEN_COLS) new_line(cur);
    if (cur.y >= pc::SCREEN_ROWS) cur.y = pc::SCREEN_ROWS - 1;
    pc::shown_page_mut()[pc::cell_offset(cur.x, cur.y)] = c;
    // Wraps at once: a character in column 79 of row 24 already scrolls.
    if (++cur.x >= pc::SCREEN_COLS) new_line(cur);
}

} // namespace

void clrscr() {
    std::uint8_t* page = pc::shown_page_mut();
    for (unsigned i = 0; i < pc::PAGE_BYTES; i += 2) {
        page[i] = ' ';
        page[i + 1] = 7;
    }
    pc::cursor().x = pc::cursor().y = 0;
    pc::note_change();
}

int pc::con_putchar(int c) {
    pc::Cursor& cur = pc::cursor();
    const unsigned char ch = static_cast<unsigned char>(c);
    switch (ch) {
    case '\n': new_line(cur); break;
    case '\r': cur.x = 0; break;
    case '\b':
        if (cur.x > 0) --cur.x;
        break;
    case '\a': pc::host().bell(); break;
    // Writes at least one blank: from column 5 three, from column 8 eight.
    case '\t': do { put_glyph(cur, ' ');
        } while (cur.x % 8 != 0);
        break;
    default: put_glyph(cur, ch); break;
    }
    pc::note_change();
    return ch;
}

int pc::con_puts(const char* s) {
    if (s == nullptr) pc::misuse("pc::con_puts", "the text is a null pointer");
    while (*s != '\0')
        pc::con_putchar(*s++);
    pc::con_putchar('\n');
    return 0;
}

int pc::con_printf(const char* fmt, ...) {
    if (fmt == nullptr) pc::misuse("pc::con_printf", "the format is a null pointer");
    char text[4096];
    va_list args;
    va_start(args, fmt);
    // Yields the uncut length, so a result of 5000 becomes 4095 below.
    const int n = std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    if (n < 0) return n;
    // By the count, not to the first NUL: a NUL formatted with %c is a
    // character of the text (a blank cell) like any other.
    const int written = n < static_cast<int>(sizeof text) ? n : static_cast<int>(sizeof text) - 1;
    for (int k = 0; k < written; ++k)
        pc::con_putchar(text[k]);
    return written;
}
