// Text windows: a rectangle of the screen with an optional frame, a centred
// title, three colours, an optional shadow and a text position. A window is
// shown by swapping its rectangle with its save-under buffer and hidden by
// swapping again, so the screen under it comes back exactly. Every
// established window is linked into one list, which tells live windows from
// stale ones: operations on a window that is not listed, or not in the state
// they need, do nothing.
#pragma once

#include "lowlevel.h"

class txtwnd {
  public:
    // Defaults: text position (1, 1), no size, hidden, no shadow, no title,
    // frame style 0, indent 1, colours 7; refreshes Vseg from the video mode.
    txtwnd();
    // Hides a shown window, frees its buffer and unlinks it.
    ~txtwnd();
    txtwnd(const txtwnd&) = delete;
    txtwnd& operator=(const txtwnd&) = delete;

    // Fixes the geometry (cut to the screen's size, moved onto it), allocates
    // and paints the buffer and links the window, hidden. -1 when the window
    // is already established (nothing changes), when a size is below 1
    // (nothing changes), or when the buffer cannot be allocated (the geometry
    // is set, the window stays unlisted).
    int establish_window(int x, int y, int cols, int rows);
    void display_wnd();
    void hide_wnd();
    // Hides every shown window, newest first; the cursor is not restored.
    void hide_all_wnd();
    void vswap();
    // Toggles the shadow of a shown window (cells off the screen are skipped).
    void wnd_shadow();
    void add_list();
    void remove_list(txtwnd* wnd);
    int verify(txtwnd* wnd);

    // Painting into the window's image (hiding and re-showing a shown one).
    void wframe();
    void wnd_title(const char* str);
    void color_wbuf();
    void wnd_color(int t, int b, int ink);

    // Text output into a shown window: lazy wrap at the right edge, tab stops
    // every 4 columns, line feed to `indent`, scrolling at the bottom. Output
    // to a hidden window is dropped; cells off the screen are not written.
    void wput_char(int c);
    void wnd_write(const char* str);
    // Formats into 1024 characters; longer text is cut at 1023.
    void wprintf(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    // Scrolls the text area inside the frame on the screen (shown or not) up
    // (dir 0) or down (dir 1); 0 lines blanks it, in attribute 7. Touches no
    // cell outside the window; does nothing to a window that is not
    // established or has no text area (fewer than 3 cells across or down).
    void scroll_wnd(int dir, int lines);
    // Blanks the text area and puts the text position at (1, 1); nothing for
    // a window that is not established.
    void clear_wnd();
    int getwx() const { return cx; }
    int getwy() const { return cy; }
    void setwx(int x) {
        cx = x;
        set_xy(tx + cx, ty + cy);
    }
    void setwy(int y) {
        cy = y;
        set_xy(tx + cx, ty + cy);
    }

    // Line input in the window (the dialogs' library builds these).
    char* get(const char* prompt, int len, const char* dflt);
    long get(const char* prompt, int digits, long dflt);

    int tx, ty, bx, by;
    int cx, cy;
    int border;
    int bcolor, color, tcolor;
    int width, height;
    int visible;
    int shadow;
    const char* title;
    int indent;
    static int Vseg;
    unsigned char* wbuf;
    int Realcx, Realcy;
    txtwnd* _next;
    txtwnd* _prev;
    // The colour the shadow on the screen was drawn with, -1 while none is:
    // taking it off with that colour always gives the cells back.
    int shadow_drawn;

    // Frame styles: top-left, horizontal, top-right, bottom-right,
    // bottom-left, vertical.
    static const unsigned char _border[5][6];

  private:
    void put_image_cell(int i, int j, int attr, int ch);
    void toggle_shadow_cell(int col, int row, int mask);
};

extern txtwnd* listhead;
extern txtwnd* listtail;
