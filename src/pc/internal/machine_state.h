// The machine's state as the PC's own code and the layers' start-up see it:
// the keyboard buffer, the page written, the change counter bumped, the mode
// set, the reset. Not installed: a program on the library has the BIOS
// calls and video memory for all of this.
#pragma once

#include <cstdint>

#include <quorvandine/machine.h>

namespace pc {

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

// Sets an 80 x 25 text mode (2, 3 or 7), clearing its page and showing the
// cursor at (0, 0) in the mode's default shape; false otherwise.
bool set_video_mode(int mode);

std::uint8_t* shown_page_mut();
KeyBuffer& key_buffer();
void note_change();

// Moves the rectangle (inclusive corners, clamped to the screen) up or down by
// `count` rows; the freed rows become spaces in `attr`. 0, or more than the
// rectangle holds, blank it. An empty rectangle is left alone.
void scroll_rect(int top, int left, int bottom, int right, int count, std::uint8_t attr, bool up);

} // namespace pc
