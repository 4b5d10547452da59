#include "lowlevel.h"

#include <cctype>

#include "regs.h"

namespace {
// The module's scratch register record, shared by every call.
union REGS rg;
} // namespace

int get_char() {
    int fl = 1;
    for (;;) {
        rg.h.ah = 0x01;
        int86(0x16, &rg, &rg);
        if ((rg.x.flags & ZERO_FLAG) == 0) break;
        rg.x.ax = static_cast<unsigned short>(fl);
        int86(0x28, &rg, &rg);
        fl = 0;
    }
    rg.h.ah = 0x00;
    int86(0x16, &rg, &rg);
    if (rg.h.al != 0) return rg.h.al;
    return 256 + rg.h.ah;
}

int get_YN() {
    for (;;) {
        int key = get_char();
        if (key < 256) key = std::toupper(key);
        if (key == 'Y' || key == 'N' || key == KEY_ESC) return key;
    }
}

void get_xy(int* x, int* y) {
    rg.h.ah = 0x03;
    rg.h.bh = 0;
    int86(0x10, &rg, &rg);
    *x = rg.h.dl;
    *y = rg.h.dh;
}

void set_xy(int x, int y) {
    rg.h.ah = 0x02;
    rg.h.bh = 0;
    rg.h.dl = static_cast<unsigned char>(x);
    rg.h.dh = static_cast<unsigned char>(y);
    int86(0x10, &rg, &rg);
}

void cursor_size(int strt, int stop) {
    rg.h.ah = 0x01;
    rg.h.ch = static_cast<unsigned char>(strt);
    rg.h.cl = static_cast<unsigned char>(stop);
    int86(0x10, &rg, &rg);
}

int get_vmode() {
    rg.h.ah = 0x0F;
    int86(0x10, &rg, &rg);
    return rg.h.al;
}

int set_vmode(int mode) {
    rg.h.ah = 0x00;
    rg.h.al = static_cast<unsigned char>(mode);
    int86(0x10, &rg, &rg);
    if (get_vmode() == mode) return 0;
    rg.h.ah = 0x00;
    rg.h.al = static_cast<unsigned char>(mode);
    int86(0x10, &rg, &rg);
    return -1;
}
