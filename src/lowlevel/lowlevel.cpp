#include <quorvandine/lowlevel.h>

#include <cctype>
#include <cstdlib>

#include <machine_state.h>
#include <quorvandine/dos.h>
#include <quorvandine/fatal.h>
#include <quorvandine/regs.h>

namespace {
// The module's scratch register record, shared by every call.
union REGS rg;
} // namespace

int get_char() {
    const std::uint16_t word = pc::wait_key_word();
    const int al = word & 0xFF, ah = word >> 8;
    return al != 0 ? al : 256 + ah;
}

int get_YN() {
    for (;;) {
        int key = get_char();
        if (key < 256) key = std::toupper(key);
        if (key == 'Y' || key == 'N' || key == KEY_ESC) return key;
    }
}

void get_xy(int* x, int* y) {
    if (x == nullptr || y == nullptr) pc::misuse("get_xy", "a pointer is null");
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

// Teletype output and full-screen scrolling.

int SCRN_WIDTH = 80;
int SCRN_TOP = 0;
int SCRN_BOTTOM = 24;

namespace {
// A reset machine starts with the whole screen as the teletype's area.
void default_limits() {
    set_scrn_limits(80, 0, 24);
}
const bool limits_reset_with_the_machine = (pc::on_reset(default_limits), true);

// The segment pwrites writes to; the module's own, set at every call.
int Vseg = 0xB800;

// A tab moves to the next multiple of 8, a line feed or carriage return to
// the start of the next row; false for a character to write.
bool teletype_move(int c, int& x, int& y) {
    if (c == 9) {
        x = (x / 8 + 1) * 8;
        return true;
    }
    if (c == 10 || c == 13) {
        x = 0;
        ++y;
        return true;
    }
    return false;
}

// Past the wrap column: the next row; below row 24: the area scrolls up.
void wrap_and_scroll(int wrap_col, int& x, int& y) {
    if (x >= wrap_col) {
        x = 0;
        ++y;
    }
    if (y > 24) {
        y = 24;
        scroll(0, 1);
    }
}
} // namespace

void scroll(int dir, int lines) {
    rg.h.ah = static_cast<unsigned char>(6 + dir);
    rg.h.al = static_cast<unsigned char>(lines);
    rg.h.bh = 7;
    rg.h.ch = static_cast<unsigned char>(SCRN_TOP);
    rg.h.cl = 0;
    rg.h.dh = 24;
    rg.h.dl = 79;
    int86(0x10, &rg, &rg);
}

void cls() {
    scroll(0, 0);
}

void writec(int c) {
    int x = 0, y = 0;
    get_xy(&x, &y);
    if (!teletype_move(c, x, y)) {
        rg.h.ah = 0x0A;
        rg.h.al = static_cast<unsigned char>(c);
        rg.h.bh = 0;
        rg.h.bl = 0;
        rg.x.cx = 1;
        int86(0x10, &rg, &rg);
        ++x;
    }
    wrap_and_scroll(SCRN_WIDTH, x, y);
    set_xy(x, y);
}

void writes(const char* str) {
    if (str == nullptr) pc::misuse("writes", "the text is a null pointer");
    for (; *str != '\0'; ++str)
        writec(static_cast<unsigned char>(*str));
}

void pwrites(const char* str) {
    if (str == nullptr) pc::misuse("pwrites", "the text is a null pointer");
    Vseg = static_cast<int>(pc::segment_for_mode(get_vmode()));
    int x = 0, y = 0;
    get_xy(&x, &y);
    for (; *str != '\0'; ++str) {
        if (!teletype_move(*str, x, y)) {
            pokeb(static_cast<unsigned>(Vseg), pc::cell_offset(x, y), *str);
            ++x;
        }
        wrap_and_scroll(79, x, y); // a row of 79 characters, whatever SCRN_WIDTH says
    }
    set_xy(x, y);
}

void clr_eol(int cur_line, int cur_col) {
    int x = 0, y = 0;
    get_xy(&x, &y);
    set_xy(cur_col, cur_line);
    for (int col = cur_col; col < SCRN_WIDTH; ++col)
        writec(' ');
    set_xy(x, y);
}

void set_scrn_limits(int width, int top, int bottom) {
    SCRN_WIDTH = width;
    SCRN_TOP = top;
    SCRN_BOTTOM = bottom;
}

// The escape to a command interpreter.

int dos_shell(const char* mes) {
    if (mes == nullptr) pc::misuse("dos_shell", "the message is a null pointer");
    char* comspec = std::getenv("COMSPEC");
    struct ffblk f {};
    int status = comspec != nullptr ? findfirst(comspec, &f, pc::FA_ARCH) : -1;
    if (status == 0) {
        int x = 0, y = 0;
        get_xy(&x, &y);
        cls();
        set_xy(0, 0);
        writes(mes);
        char* argv[] = {comspec, nullptr};
        status = pc::spawnv(pc::SPAWN_WAIT, comspec, argv);
        set_xy(x, y);
    }
    return status;
}
