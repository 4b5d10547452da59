// Text windows: a rectangle of the screen with an optional frame, a centred
// title, three colours, an optional shadow and a text position. A window is
// shown by swapping its rectangle with its save-under buffer and hidden by
// swapping again, so the screen under it comes back exactly. Every
// established window is linked into one list, which tells live windows from
// stale ones: operations on a window that is not listed, or not in the state
// they need, do nothing.
#pragma once

#include <limits>
#include <type_traits>

#include <quorvandine/lowlevel.h>

class txtwnd {
    // Whether every value of the integer type Int is a long's too.
    template <class Int>
    static constexpr bool fits_long =
        std::numeric_limits<Int>::digits <= std::numeric_limits<long>::digits;

  public:
    // Defaults: text position (1, 1), no size, hidden, no shadow, no title,
    // frame style 0, indent 1, colours 7; refreshes Vseg from the video mode.
    // Not yet listed, no buffer.
    txtwnd();
    // A listed window is hidden (screen and cursor restored), its buffer
    // freed and it is unlinked; an unlisted one is left alone.
    ~txtwnd();
    txtwnd(const txtwnd&) = delete;
    txtwnd& operator=(const txtwnd&) = delete;

    // Fixes the geometry (cut to the screen's size, moved onto it), allocates
    // and paints the buffer and links the window, hidden; the screen is not
    // touched. The image is painted through wnd_color, so every cell, frame
    // and title included, takes the text colour: call wframe and wnd_title
    // afterwards for theirs. A window of one row gets no frame (border -1),
    // any other the single-line one (border 0). 0 on success. -1 when the
    // window is already established (nothing changes), when a size is below
    // 1 (nothing changes), or when the buffer cannot be allocated (the
    // geometry is set, the window stays unlisted).
    int establish_window(int x, int y, int cols, int rows);
    // Shows a listed, hidden window: saves the cursor in Realcx/Realcy, moves
    // it to the text position, swaps the image in and draws the shadow if
    // `shadow` is set. Anything else: nothing.
    void display_wnd();
    // Hides a listed, shown window: the cursor goes back to where it was at
    // the show, the screen under it comes back (what was written stays in
    // the image), the shadow comes off. Anything else: nothing.
    void hide_wnd();
    // Hides every shown window of the list, newest first, whichever window it
    // is called on; the cursor is not restored, all stay established.
    void hide_all_wnd();
    // Exchanges the window's rectangle on the screen with its buffer; the
    // shadow lies outside and is not swapped. Nothing for an unlisted window.
    void vswap();
    // Toggles the shadow of a shown window (the attributes of the two columns
    // right of it and the row below, cells off the screen skipped) and sets
    // `shadow`; a hidden window: nothing.
    void wnd_shadow();
    // Appends this window at the newest end of the list.
    void add_list();
    // Unlinks `wnd` and clears its links; nothing when it is not listed.
    void remove_list(txtwnd* wnd);
    // 1 when `wnd` is in the list (the test of a live window), else 0.
    int verify(txtwnd* wnd);

    // Painting into the window's image. A shown window is hidden and shown
    // again around it (the cursor goes to the text position); a window
    // without a buffer is left alone.
    // The frame of style `border` in `bcolor`; border -1 (one row): nothing.
    void wframe();
    // Stores `str` (borrowed: it must live while the window may redraw it)
    // and draws it centred in the top edge in `tcolor`; a title longer than
    // the window is stored but not drawn, null only clears `title`.
    void wnd_title(const char* str);
    // Every cell of a hidden window's image takes `color`; a shown window:
    // nothing.
    void color_wbuf();
    // Stores the title (`t`), frame (`b`) and text (`ink`) colours, then
    // draws the frame in `b` and the title in `t`, then, on a hidden window
    // only, gives every cell `ink`: frame and title included, so they show
    // their own colours only after wframe and wnd_title again. A shown window
    // keeps frame and title in `b` and `t` and the old colours of its text
    // area; text written after it uses `ink`. Before establish_window it only
    // stores them.
    void wnd_color(int t, int b, int ink);

    // Text output into a shown window: lazy wrap at the right edge, tab stops
    // every 4 columns, line feed to `indent`, scrolling at the bottom. Output
    // to a hidden window is dropped; cells off the screen are not written.
    // None of them moves the hardware cursor.
    void wput_char(int c);
    // wput_char for every character of `str`. A null `str` ends the program
    // with "txtwnd::wnd_write: the text is a null pointer", then an abort.
    void wnd_write(const char* str);
    // Formats into 1024 characters, then wnd_write; longer text is cut at
    // 1023. A null `fmt` ends the program with a message, as wnd_write does.
    void wprintf(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    // Scrolls the text area inside the frame on the screen up (dir 0) or
    // down (dir 1); 0 lines blanks it, in attribute 7. It works on what the
    // screen holds there, shown or not: on a hidden window it changes the
    // screen under it, not the window, so call it on a shown one. Touches no
    // cell outside the window; does nothing to a window that is not
    // established or has no text area (fewer than 3 cells across or down).
    void scroll_wnd(int dir, int lines);
    // Blanks the text area on the screen, as scroll_wnd(0, 0) does (in
    // attribute 7, whatever the window's colours; on a shown window only),
    // and puts the text position at (1, 1), whatever the indent (the cursor
    // stays); nothing for a window that is not established.
    void clear_wnd();
    // The text position, counted from the window's top-left corner.
    int getwx() const { return cx; }
    int getwy() const { return cy; }
    // Sets one coordinate of the text position and moves the hardware cursor
    // to it; no check of the value or of the window's state.
    void setwx(int x) {
        cx = x;
        set_xy(tx + cx, ty + cy);
    }
    void setwy(int y) {
        cy = y;
        set_xy(tx + cx, ty + cy);
    }

    // Line input in the window.
    //
    // A text of at most `len` characters (none for a negative `len`),
    // starting from `dflt` ("" for none; null ends the program with
    // "txtwnd::get: the default text is a null pointer", then an abort),
    // the window's title becoming `prompt` (borrowed as wnd_title borrows
    // it; null for none); a character typed first replaces the
    // default; Enter ends it, and so does any key once `len` are typed
    // (that key is used up, Esc too, and the text is returned).
    // Returns null after Esc, else a new array of `len` + 1 chars that the
    // caller owns: release it with delete[] (not delete: it is an array).
    // Aborts, after "Out of memory", when the array cannot be allocated.
    // The window is left shown, with `prompt` as its title.
    char* get(const char* prompt, int len, const char* dflt);
    // A number of at most `digits` digits (cut to the window, to 15, and to
    // what a long holds: 9 digits where long has 32 bits), centred and
    // highlighted, starting from `dflt`: its value after Enter (held to
    // LONG_MIN..LONG_MAX), 0 after Esc. Only digits, Backspace and the
    // arrows edit it. The window is left shown, with `prompt` as its title
    // (borrowed) and its text colour brightened (bit 0x08 set).
    long get(const char* prompt, int digits, long dflt);
    // The same from a default of any other integer type that a long holds
    // whole, so that get(" N ", 5, 0) needs no L: a plain 0 would also fit
    // the text input's pointer, and the call be ambiguous.
    template <class Int, std::enable_if_t<std::is_integral_v<Int> && fits_long<Int>, int> = 0>
    long get(const char* prompt, int digits, Int dflt) {
        return get(prompt, digits, static_cast<long>(dflt));
    }
    // A default a long cannot hold on this machine (unsigned long anywhere;
    // a 64-bit integer where long has 32 bits, as on i386, Windows and
    // WebAssembly) is refused when the call is compiled rather than cut
    // when it runs: convert it, with the bounds that suit the caller.
    template <class Int, std::enable_if_t<std::is_integral_v<Int> && !fits_long<Int>, int> = 0>
    long get(const char* prompt, int digits, Int dflt) = delete;

    // The outer rectangle, both ends included; the frame, if any, on its edge.
    int tx, ty, bx, by;
    // The text position, from (tx, ty): (1, 1) is the first cell inside.
    int cx, cy;
    int border;                // frame style 0..4, -1 for none
    int bcolor, color, tcolor; // frame (and shadow), text and title colours
    int width, height;         // outer size, frame included
    int visible;               // 1 while shown
    int shadow;                // set once the shadow was drawn; every show and hide toggle it
    const char* title;         // borrowed, null for none
    int indent;                // the column a new line returns to
    static int Vseg;           // the video segment, set by every construction
    unsigned char* wbuf;       // owned: the image while hidden, the cells under it while shown
    int Realcx, Realcy;        // the cursor saved by the last show
    txtwnd* _next;             // the next newer window of the list
    txtwnd* _prev;             // the next older one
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

// The window list: the oldest and the newest established window, null when
// none is. A machine reset empties it.
extern txtwnd* listhead;
extern txtwnd* listtail;
