// PC text attributes as the colours and video attributes of a terminal or a
// page, for every host that shows them that way. No curses.
#pragma once

#include <cstdint>

namespace colours {

enum class ColourMode {
    Colour16, // sixteen foreground colours
    Colour8,  // eight; a bright foreground shows bold
    Mono,     // no colour: intensity bold, a background reverse, blue underline
    // Video mode 7, as a monochrome adapter shows its attributes: 0x70 reverse,
    // foreground 1 underlined, 0x00 and 0x08 (blinking or not) invisible.
    MonoAdapter,
};

struct CellStyle {
    int fg = 7, bg = 0; // terminal colour numbers (ANSI order); unused in Mono
    bool bold = false, blink = false, reverse = false, underline = false;
    bool invisible = false; // shown as a blank
};

// PC colour order (blue 1, red 4) to the terminal's (red 1, blue 4).
int pc_to_terminal_colour(int pc_colour);

CellStyle style_for(std::uint8_t attr, ColourMode mode);

} // namespace colours
