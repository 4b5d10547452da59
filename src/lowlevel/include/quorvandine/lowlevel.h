// Keyboard, cursor and video mode services; full-screen scrolling and
// teletype output; the escape to a command interpreter.
#pragma once

// Key codes: the character code of a key that has one, else 256 + scan code.
constexpr int KEY_BS = 8;
constexpr int KEY_TAB = 9;
constexpr int KEY_ENTER = 13;
constexpr int KEY_ESC = 27;
constexpr int KEY_SHIFT_TAB = 271;
constexpr int KEY_LEFT_ARROW = 331;
constexpr int KEY_RIGHT_ARROW = 333;
constexpr int KEY_DEL = 339;

// Waits for a key and returns its key code, raising the idle interrupt while
// none waits (AX 1 the first time, then 0).
int get_char();
// Waits for Y, N (either case) or Esc; returns 89, 78 or 27.
int get_YN();
// The cursor's column and row. A null pointer ends the program with
// "get_xy: a pointer is null", then an abort.
void get_xy(int* x, int* y);
// Moves the cursor; both values are cut to 8 bits, no range test.
void set_xy(int x, int y);
// Sets the first and last scan line of the cursor (both cut to 8 bits);
// bit 5 of `strt` hides it.
void cursor_size(int strt, int stop);
// The BIOS video mode: 3 at power-on, 7 for monochrome.
int get_vmode();
// Sets the video mode (an accepted one clears the screen and homes the
// cursor): 0 when the mode read back is `mode`, else -1 after a second
// attempt.
int set_vmode(int mode);

// Screen settings of the teletype output (80, 0, 24 from the start and after
// a machine reset), changed only by set_scrn_limits.
extern int SCRN_WIDTH;
extern int SCRN_TOP;
extern int SCRN_BOTTOM;

// Scrolls rows SCRN_TOP..24 up (dir 0) or down (dir 1); 0 lines blanks them.
void scroll(int dir, int lines);
// Blanks rows SCRN_TOP..24; the cursor stays.
void cls();
// Teletype output at the cursor through the BIOS: tab stops every 8 columns,
// line feed and carriage return both start a new line, wrap at SCRN_WIDTH,
// scroll at the bottom. Attributes of the cells are kept.
void writec(int c);
// writec for every character of `str`. A null `str` ends the program with
// "writes: the text is a null pointer", then an abort (pwrites: the same
// by its own name).
void writes(const char* str);
// The same straight into video memory, 79 characters a row.
void pwrites(const char* str);
// Blanks row `cur_line` from `cur_col` to SCRN_WIDTH - 1; the cursor comes back.
void clr_eol(int cur_line, int cur_col);
// Sets the wrap column of writec and the top row of scroll and cls; `bottom`
// is kept but the teletype always scrolls at row 24. No range test.
void set_scrn_limits(int width, int top, int bottom);

// Clears the screen, shows `mes` and runs the interpreter named by COMSPEC,
// waiting for it. -1 when there is none (nothing shown) or it cannot start,
// else its exit status. A null `mes` ends the program with "dos_shell: the
// message is a null pointer", then an abort.
int dos_shell(const char* mes);
