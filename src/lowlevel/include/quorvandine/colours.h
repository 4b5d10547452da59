// The 16 colours of the PC's text mode and the attribute byte made of two of
// them: background in the high four bits, foreground in the low four. The
// windows take attributes as ints (wnd_color(title, frame, text)); 7, light
// grey on black, is every window's default.
#pragma once

namespace quorvandine::colour {

constexpr int BLACK = 0;
constexpr int BLUE = 1;
constexpr int GREEN = 2;
constexpr int CYAN = 3;
constexpr int RED = 4;
constexpr int MAGENTA = 5;
constexpr int BROWN = 6;
constexpr int LIGHT_GREY = 7;
constexpr int DARK_GREY = 8;
constexpr int LIGHT_BLUE = 9;
constexpr int LIGHT_GREEN = 10;
constexpr int LIGHT_CYAN = 11;
constexpr int LIGHT_RED = 12;
constexpr int LIGHT_MAGENTA = 13;
constexpr int YELLOW = 14;
constexpr int WHITE = 15;

// Bit 3 of a foreground: the bright half of the colours.
constexpr int BRIGHT = 8;

// The attribute's top bit: blinking text, as the PC shows it (a background
// has eight colours, 0..7).
constexpr int BLINK = 0x80;

// The attribute of `foreground` (0..15) on `background` (0..7); the bits
// beyond those do not count, so a bright colour as background does not
// turn into blinking. attribute(YELLOW, BLUE) is 0x1E.
constexpr int attribute(int foreground, int background) {
    return ((background & 0x07) << 4) | (foreground & 0x0F);
}
// The two halves of an attribute.
constexpr int foreground_of(int attr) {
    return attr & 0x0F;
}
constexpr int background_of(int attr) {
    return (attr >> 4) & 0x07;
}

} // namespace quorvandine::colour
