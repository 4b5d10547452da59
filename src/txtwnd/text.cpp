// Text output into a shown window, straight into video memory.
#include <cstdarg>
#include <cstdio>

#include <quorvandine/fatal.h>
#include <quorvandine/machine.h>
#include <quorvandine/regs.h>
#include <quorvandine/txtwnd.h>

namespace {
// The module's scratch register record.
union REGS rg;
} // namespace

void txtwnd::wput_char(int c) {
    if (visible == 0) return;
    auto new_line = [this] {
        cx = indent;
        ++cy;
        if (ty + cy == by) {
            scroll_wnd(0, 1);
            --cy;
        }
    };
    if (tx + cx == bx) new_line(); // the wrap is lazy: it waits for the next character
    switch (c) {
    case 10: new_line(); break;
    case 9: do { ++cx;
        } while (cx % 4 != 0 && cx < width - 1);
        break;
    default: {
        const int col = tx + cx, row = ty + cy;
        if (col >= 0 && col < pc::SCREEN_COLS && row >= 0 && row < pc::SCREEN_ROWS)
            poke(static_cast<unsigned>(Vseg), pc::cell_offset(col, row),
                 ((color & 0xFF) << 8) | (c & 0xFF));
        ++cx;
        break;
    }
    }
}

void txtwnd::wnd_write(const char* str) {
    if (str == nullptr) pc::misuse("txtwnd::wnd_write", "the text is a null pointer");
    for (; *str != '\0'; ++str)
        wput_char(static_cast<unsigned char>(*str));
}

void txtwnd::wprintf(const char* fmt, ...) {
    if (fmt == nullptr) pc::misuse("txtwnd::wprintf", "the format is a null pointer");
    char dlin[1024];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(dlin, sizeof dlin, fmt, args);
    va_end(args);
    wnd_write(dlin);
}

void txtwnd::scroll_wnd(int dir, int lines) {
    // Only the text area inside the frame: a window one or two cells thin has
    // none, and its corners handed to the BIOS would wrap to the screen's.
    if (!verify(this) || ty + 1 > by - 1 || tx + 1 > bx - 1) return;
    rg.h.ah = static_cast<unsigned char>(0x06 + dir);
    rg.h.al = static_cast<unsigned char>(lines);
    rg.h.bh = 0x07;
    rg.h.ch = static_cast<unsigned char>(ty + 1);
    rg.h.cl = static_cast<unsigned char>(tx + 1);
    rg.h.dh = static_cast<unsigned char>(by - 1);
    rg.h.dl = static_cast<unsigned char>(bx - 1);
    int86(0x10, &rg, &rg);
}

void txtwnd::clear_wnd() {
    if (!verify(this)) return;
    scroll_wnd(0, 0);
    cx = 1;
    cy = 1;
}
