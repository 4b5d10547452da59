// The state of the emulated PC: its two video segments, the text mode, the
// cursor. Video memory is read and written with the far access operations;
// a host reads the page it shows and the cursor from here.
#pragma once

#include <cstdint>

// Far memory access. Segments other than the two video segments read 0 and
// ignore writes; offsets wrap at 64 KiB as on the PC.
int peek(unsigned segment, unsigned offset);
void poke(unsigned segment, unsigned offset, int value);
char peekb(unsigned segment, unsigned offset);
void pokeb(unsigned segment, unsigned offset, char value);

namespace pc {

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

struct Cursor {
    int x = 0, y = 0;                // 0..255, as the BIOS keeps them
    std::uint8_t start = 6, end = 7; // scan lines
    // Bit 5 of the start line switches the cursor off; the other bits are shape.
    bool hidden() const { return (start & 0x20) != 0; }
};

// The BIOS video mode: 3 at power-on, 2, 3 or 7 after a mode set.
int video_mode();
unsigned shown_segment();

// The 4000 bytes of the page the screen shows, character then attribute.
const std::uint8_t* shown_page();

// The hardware cursor, as the BIOS keeps it; set it through set_xy and
// cursor_size (lowlevel.h), which the program's own state follows.
Cursor& cursor();

// Bumped on every change the screen could show, so a host can skip a redraw.
unsigned long change_count();

} // namespace pc
