// A list to pick one item from, in a window that pages.
#include <algorithm>
#include <cstring>

#include "centred_window.h"
#include <quorvandine/fatal.h>
#include <quorvandine/keys.h>
#include <quorvandine/machine.h>
#include <quorvandine/wndutil.h>

namespace quorvandine {

namespace {

// Which item is highlighted and which one stands on the top row.
struct Place {
    int selected = 0;
    int top = 0;
};

// The place after `key` in a list of `count` items shown `rows` at a time;
// the highlight always stays in sight.
Place move(Place at, int key, int count, int rows) {
    const int last = count - 1, last_top = std::max(0, count - rows);
    switch (key) {
    case keys::UP: --at.selected; break;
    case keys::DOWN: ++at.selected; break;
    case keys::PGUP:
        at.selected -= rows;
        at.top -= rows;
        break;
    case keys::PGDN:
        at.selected += rows;
        at.top += rows;
        break;
    case keys::HOME: at.selected = 0; break;
    case keys::END: at.selected = last; break;
    default: return at;
    }
    at.selected = std::clamp(at.selected, 0, std::max(0, last));
    at.top = std::clamp(at.top, 0, last_top);
    at.top = std::clamp(at.top, at.selected - rows + 1, at.selected);
    return at;
}

// The rows of the window from `at.top`, each item with a blank either side
// and cut to the window, the highlighted one in the text colour's reverse.
void draw(txtwnd& wnd, const char* const* items, int count, Place at) {
    const int inner = wnd.width - 2, rows = wnd.height - 2, ink = wnd.color;
    const int reverse = ((ink & 0x0F) << 4) | ((ink >> 4) & 0x07);
    for (int r = 0; r < rows; ++r) {
        const int item = at.top + r;
        const char* text = item < count ? items[item] : "";
        wnd.color = item == at.selected && item < count ? reverse : ink;
        wnd.cx = 1;
        wnd.cy = r + 1;
        const int len = static_cast<int>(std::strlen(text));
        // One blank, the text, blanks to the right edge: the last cell
        // leaves the wrap pending, and the next row starts afresh.
        for (int col = 0; col < inner; ++col) {
            const int k = col - 1;
            const bool in_text = k >= 0 && k < len;
            wnd.wput_char(in_text ? static_cast<unsigned char>(text[k]) : ' ');
        }
    }
    wnd.color = ink;
    set_xy(wnd.tx + 1, wnd.ty + 1 + at.selected - at.top);
}

} // namespace

int pick_list(const char* title, const char* const* items, int count, int height) {
    return pick_list(title, items, count, height, 0);
}

int pick_list(const char* title, const char* const* items, int count, int height, int start) {
    count = std::max(count, 0);
    if (items == nullptr && count > 0)
        pc::misuse("quorvandine::pick_list", "the items are a null pointer");
    int inner = title != nullptr ? static_cast<int>(std::strlen(title)) : 1;
    for (int k = 0; k < count; ++k) {
        if (items[k] == nullptr) pc::misuse("quorvandine::pick_list", "an item is a null pointer");
        inner = std::max(inner, static_cast<int>(std::strlen(items[k])) + 2);
    }
    inner = std::min(inner, pc::SCREEN_COLS - 2);
    height = std::clamp(height, 3, pc::SCREEN_ROWS);
    const int width = inner + 2, rows = height - 2;

    txtwnd wnd;
    show_centred(wnd, width, height, title);
    Place at;
    at.selected = std::clamp(start, 0, std::max(0, count - 1));
    at.top = std::min(at.selected / rows * rows, std::max(0, count - rows));
    for (;;) {
        draw(wnd, items, count, at);
        const int key = get_char();
        if (key == keys::ESC) return -1;
        if (key == keys::ENTER) return count > 0 ? at.selected : -1;
        at = move(at, key, count, rows);
    }
}

} // namespace quorvandine
