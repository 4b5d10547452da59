// The state of the emulated PC: its two video segments, the text mode, the
// cursor. Video memory is read and written with the far access operations.
#pragma once

#include <cstdint>

constexpr unsigned COLOUR_SEG = 0xB800;
constexpr unsigned MONO_SEG = 0xB000;
constexpr int SCREEN_COLS = 80;
constexpr int SCREEN_ROWS = 25;
constexpr unsigned PAGE_BYTES = SCREEN_COLS * SCREEN_ROWS * 2;

// Byte offset of cell (col, row) in a video segment: character, then
// attribute, 160 bytes a row. No range test; callers keep to the screen.
constexpr unsigned cell_offset(int col, int row) {
    return static_cast<unsigned>(row * SCREEN_COLS * 2 + col * 2);
}

// The segment a text mode shows: the monochrome one in mode 7, else colour.
constexpr unsigned segment_for_mode(int mode) {
    return mode == 7 ? MONO_SEG : COLOUR_SEG;
}

// Far memory access. Segments other than the two video segments read 0 and
// ignore writes; offsets wrap at 64 KiB as on the PC.
int peek(unsigned segment, unsigned offset);
void poke(unsigned segment, unsigned offset, int value);
char peekb(unsigned segment, unsigned offset);
void pokeb(unsigned segment, unsigned offset, char value);

namespace pc {

struct Cursor {
    int x = 0, y = 0;                // 0..255, as the BIOS keeps them
    std::uint8_t start = 6, end = 7; // scan lines
    // Bit 5 of the start line switches the cursor off; the other bits are shape.
    bool hidden() const { return (start & 0x20) != 0; }
};

// The head of the BIOS keyboard buffer: a key the status call has taken from
// the host, so that it can report it and still leave it queued for the read.
struct KeyBuffer {
    bool full = false;
    std::uint16_t word = 0;
};

// Back to the power-on state: mode 3, blank pages, cursor at (0, 0) in its
// default shape, no key buffered, and every layer's own state registered
// with on_reset.
void reset_machine();

// Registers how a layer above puts back what it keeps about the machine (the
// teletype's limits, the window list) when the machine resets, so nothing of
// one run reaches the next. Called once per layer, at start-up; the
// functions run in the order they were registered.
void on_reset(void (*fn)());

int video_mode();
// Sets an 80 x 25 text mode (2, 3 or 7), clearing its page and showing the
// cursor at (0, 0) in the mode's default shape; false otherwise.
bool set_video_mode(int mode);
unsigned shown_segment();

// The 4000 bytes of the page the screen shows, character then attribute.
const std::uint8_t* shown_page();
std::uint8_t* shown_page_mut();

Cursor& cursor();
KeyBuffer& key_buffer();

// Bumped on every change the screen could show, so a host can skip a redraw.
unsigned long change_count();
void note_change();

// Moves the rectangle (inclusive corners, clamped to the screen) up or down by
// `count` rows; the freed rows become spaces in `attr`. 0, or more than the
// rectangle holds, blank it. An empty rectangle is left alone.
void scroll_rect(int top, int left, int bottom, int right, int count, std::uint8_t attr, bool up);

} // namespace pc
