// Painting a window's image: frame, title and colours. They draw into the
// buffer, which holds the image only while the window is hidden.
#include <cstring>

#include <quorvandine/txtwnd.h>

const unsigned char txtwnd::_border[5][6] = {
    {0xDA, 0xC4, 0xBF, 0xD9, 0xC0, 0xB3}, // single line
    {0xC9, 0xCD, 0xBB, 0xBC, 0xC8, 0xBA}, // double line
    {0xD5, 0xCD, 0xB8, 0xBE, 0xD4, 0xB3}, // double horizontal, single vertical
    {0xD6, 0xC4, 0xB7, 0xBD, 0xD3, 0xBA}, // single horizontal, double vertical
    {0xDC, 0xDC, 0xDC, 0xDB, 0xDB, 0xDB}, // half and full blocks
};

// Cells lie row by row, two bytes each, character first: column 3 of row 2 in a window 10 wide
// starts at byte (2 * 10 + 3) * 2 = 46. There is no bounds check, so callers keep i and j inside
// the window.
void txtwnd::put_image_cell(int i, int j, int attr, int ch) {
    unsigned char* cell = wbuf + (j * width + i) * 2;
    cell[0] = static_cast<unsigned char>(ch);
    cell[1] = static_cast<unsigned char>(attr);
}

void txtwnd::wframe() {
    const int was_shown = visible;
    // While the window is shown, wbuf holds the screen cells under it; painting then would spoil
    // those, so the image is swapped back first.
    if (was_shown) hide_wnd();
    if (border >= 0 && border < 5 && wbuf != nullptr) {
        const int a = bcolor & 0xFF;
        const unsigned char* T = _border[border];
        for (int i = 1; i < width; ++i) {
            put_image_cell(i, 0, a, T[1]);
            put_image_cell(i, height - 1, a, T[1]);
        }
        for (int j = 1; j < height; ++j) {
            put_image_cell(0, j, a, T[5]);
            put_image_cell(width - 1, j, a, T[5]);
        }
        // The corners come last because the edge loops have run over three of them.
        put_image_cell(0, 0, a, T[0]);
        put_image_cell(width - 1, height - 1, a, T[3]);
        put_image_cell(0, height - 1, a, T[4]);
        put_image_cell(width - 1, 0, a, T[2]);
    }
    if (was_shown) display_wnd();
}

void txtwnd::wnd_title(const char* str) {
    title = str;
    if (str == nullptr || wbuf == nullptr) return;
    const int was_shown = visible;
    if (was_shown) hide_wnd();
    const int len = static_cast<int>(std::strlen(str));
    if (len <= width) {
        // A 5-character title in a window 20 wide starts at column 7; an odd leftover cell goes to
        // the right.
        const int x = (width - len) / 2;
        for (int k = 0; k < len; ++k)
            put_image_cell(x + k, 0, tcolor & 0xFF, static_cast<unsigned char>(str[k]));
    }
    if (was_shown) display_wnd();
}

void txtwnd::color_wbuf() {
    if (visible != 0 || wbuf == nullptr) return;
    for (int n = 0; n < width * height; ++n)
        wbuf[n * 2 + 1] = static_cast<unsigned char>(color);
}

void txtwnd::wnd_color(int t, int b, int ink) {
    bcolor = b;
    wframe();
    tcolor = t;
    // Hands the stored pointer back just to redraw the title in the new colour.
    wnd_title(title);
    color = ink;
    color_wbuf();
}
