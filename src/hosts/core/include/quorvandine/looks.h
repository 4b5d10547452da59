// What a PC attribute looks like, the same on every host: the one table of
// colours and video attributes, for the colour modes and for mode 7.
#pragma once

#include <cstdint>

namespace hosts {

struct Look {
    int fg = 7, bg = 0; // PC colour numbers (blue 1, red 4): fg 0..15, bg 0..7
    bool blink = false;
    bool underline = false;
    bool invisible = false; // the character shows as a blank
    bool operator==(const Look& o) const {
        return fg == o.fg && bg == o.bg && blink == o.blink && underline == o.underline &&
               invisible == o.invisible;
    }
};

// In the colour modes the attribute is background (bits 4..6), foreground
// (bits 0..3) and blink (bit 7). In mode 7 (`mono`) it is read as a
// monochrome adapter reads it: only a few patterns of the colour bits mean
// anything (0x00 invisible, 0x70 reverse, foreground 1 underlined, every
// other value normal text whatever its background), bit 3 brightens a
// foreground that shows (so 0x08 stays invisible and 0x78 is plain reverse),
// bit 7 blinks.
Look look_for(std::uint8_t attr, bool mono);

} // namespace hosts
