// A PC attribute's look (the core's one table) as a terminal can show it:
// its colours in the terminal's order, or for a terminal with fewer colours
// or none, video attributes standing in for them. No curses.
#pragma once

#include <cstdint>

#include <quorvandine/looks.h>

namespace colours {

enum class ColourMode {
    Colour16, // sixteen foreground colours
    Colour8,  // eight; a bright foreground shows bold
    Mono,     // no colour: intensity bold, a background reverse, blue underline
};

struct CellStyle {
    int fg = 7, bg = 0; // terminal colour numbers (ANSI order); unused in Mono
    bool bold = false, blink = false, reverse = false, underline = false;
    bool invisible = false; // shown as a blank
};

// PC colour order (blue 1, red 4) to the terminal's (red 1, blue 4).
int pc_to_terminal_colour(int pc_colour);

CellStyle style_for(const hosts::Look& look, ColourMode mode);

// The attribute's look in the video mode (`mono`: mode 7), as the terminal shows it.
inline CellStyle style_for(std::uint8_t attr, bool mono, ColourMode mode) {
    return style_for(hosts::look_for(attr, mono), mode);
}

} // namespace colours
