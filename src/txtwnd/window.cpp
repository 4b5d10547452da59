// Window objects, the window list, the screen swap and the shadow.
#include <algorithm>

#include <machine_state.h>
#include <mem_new.h>
#include <quorvandine/txtwnd.h>

// Keeps the live windows in a doubly linked list, oldest first, and moves their images to and from
// video memory. Establishing a window allocates its buffer and links it; displaying swaps that
// buffer with the screen, and hiding runs the same swap again. The buffer therefore holds the
// window's image while hidden and the covered cells while shown. The shadow lies outside the
// rectangle and is XORed on and off instead.
txtwnd* listhead = nullptr;
txtwnd* listtail = nullptr;
int txtwnd::Vseg = pc::COLOUR_SEG;

namespace {
// Windows of a run before the reset are gone with its screen: the list and
// the segment start afresh.
void empty_list() {
    listhead = listtail = nullptr;
    txtwnd::Vseg = pc::COLOUR_SEG;
}
// The comma expression registers the callback during static initialisation; the constant exists
// only to make that happen.
const bool list_reset_with_the_machine = (pc::on_reset(empty_list), true);
} // namespace

txtwnd::txtwnd()
    : tx(0), ty(0), bx(0), by(0), cx(1), cy(1), border(0), bcolor(7), color(7), tcolor(7), width(0),
      height(0), visible(0), shadow(0), title(nullptr), indent(1), wbuf(nullptr), Realcx(0),
      Realcy(0), _next(nullptr), _prev(nullptr), shadow_drawn(-1) {
    Vseg = static_cast<int>(pc::segment_for_mode(get_vmode()));
}

txtwnd::~txtwnd() {
    if (!verify(this)) return;
    // Hiding swaps through wbuf and needs the window still listed, so it comes before both the
    // delete and the unlinking.
    hide_wnd();
    pc::mem_delete(wbuf);
    wbuf = nullptr;
    remove_list(this);
}

int txtwnd::establish_window(int x, int y, int cols, int rows) {
    if (verify(this) || cols < 1 || rows < 1) return -1;
    width = std::min(cols, pc::SCREEN_COLS);
    height = std::min(rows, pc::SCREEN_ROWS);
    // With 80 columns, x = 70 and cols = 20 give tx = 60 and bx = 79.
    tx = std::max(std::min(x, pc::SCREEN_COLS - width), 0);
    ty = std::max(std::min(y, pc::SCREEN_ROWS - height), 0);
    bx = tx + width - 1;
    by = ty + height - 1;
    border = height == 1 ? -1 : 0;
    wbuf = pc::mem_new<unsigned char>(static_cast<std::size_t>(width * height * 2));
    if (wbuf == nullptr) return -1;
    // Linked only once the buffer exists, because vswap uses a listed window's wbuf without a null
    // check.
    add_list();
    wnd_color(tcolor, bcolor, color);
    return 0;
}

void txtwnd::vswap() {
    if (!verify(this)) return;
    int n = 0;
    for (int row = ty; row <= by; ++row)
        for (int col = tx; col <= bx; ++col, ++n) {
            const unsigned offset = pc::cell_offset(col, row);
            const int on_screen = peek(static_cast<unsigned>(Vseg), offset);
            poke(static_cast<unsigned>(Vseg), offset, wbuf[n * 2] | (wbuf[n * 2 + 1] << 8));
            wbuf[n * 2] = static_cast<unsigned char>(on_screen & 0xFF);
            wbuf[n * 2 + 1] = static_cast<unsigned char>((on_screen >> 8) & 0xFF);
        }
}

void txtwnd::display_wnd() {
    if (!verify(this) || visible != 0) return;
    get_xy(&Realcx, &Realcy);
    set_xy(tx + cx, ty + cy);
    vswap();
    // Set before the shadow is drawn, since wnd_shadow ignores a hidden window; hide_wnd clears it
    // last for the same reason.
    visible = 1;
    if (shadow != 0) wnd_shadow();
}

void txtwnd::hide_wnd() {
    if (!verify(this) || visible == 0) return;
    set_xy(Realcx, Realcy);
    vswap();
    if (shadow != 0) wnd_shadow();
    visible = 0;
}

void txtwnd::hide_all_wnd() {
    for (txtwnd* w = listtail; w != nullptr;) {
        txtwnd* older = w->_prev;
        if (w->visible != 0) {
            w->vswap();
            if (w->shadow != 0) w->wnd_shadow();
            w->visible = 0;
        }
        w = older;
    }
}

void txtwnd::toggle_shadow_cell(int col, int row, int mask) {
    if (col < 0 || col >= pc::SCREEN_COLS || row < 0 || row >= pc::SCREEN_ROWS) return;
    const unsigned offset = pc::cell_offset(col, row) + 1; // the attribute byte
    const char a = peekb(static_cast<unsigned>(Vseg), offset);
    pokeb(static_cast<unsigned>(Vseg), offset, static_cast<char>(a ^ mask));
}

void txtwnd::wnd_shadow() {
    if (visible == 0) return;
    // Masked to 0..255, so a drawn colour can't be mistaken for the -1 that means none.
    int mask = bcolor & 0xFF;
    if (shadow_drawn >= 0) {
        mask = shadow_drawn;
        shadow_drawn = -1;
    } else {
        shadow_drawn = mask;
    }
    for (int row = ty + 1; row <= by; ++row) {
        toggle_shadow_cell(bx + 1, row, mask);
        toggle_shadow_cell(bx + 2, row, mask);
    }
    // Only this loop reaches the corner below the right-hand strip; a cell toggled twice would
    // cancel out.
    for (int col = tx + 1; col <= bx + 2; ++col)
        toggle_shadow_cell(col, by + 1, mask);
    shadow = 1;
}

// The window must not be listed already: relinking the tail would point its _next at itself and
// verify could loop forever.
void txtwnd::add_list() {
    if (listtail != nullptr) {
        _prev = listtail;
        listtail->_next = this;
    }
    listtail = this;
    if (listhead == nullptr) listhead = this;
}

void txtwnd::remove_list(txtwnd* wnd) {
    if (!verify(wnd)) return;
    if (wnd->_next != nullptr) wnd->_next->_prev = wnd->_prev;
    if (wnd->_prev != nullptr) wnd->_prev->_next = wnd->_next;
    if (listhead == wnd) listhead = wnd->_next;
    if (listtail == wnd) listtail = wnd->_prev;
    wnd->_next = nullptr;
    wnd->_prev = nullptr;
}

// Compares addresses without dereferencing wnd, so null simply gives 0.
int txtwnd::verify(txtwnd* wnd) {
    for (txtwnd* w = listhead; w != nullptr; w = w->_next)
        if (w == wnd) return 1;
    return 0;
}
