// PC attributes as terminal colours and video attributes (contract in
// colours.h). Owns nothing; calls nothing outside itself.
#include "colours.h"

namespace colours {

int pc_to_terminal_colour(int pc_colour) {
    static constexpr int order[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return order[pc_colour & 7] | (pc_colour & 8);
}

CellStyle style_for(std::uint8_t attr, ColourMode mode) {
    CellStyle s;
    const int fg = attr & 0x0F;
    const int bg = (attr >> 4) & 0x07;
    s.blink = (attr & 0x80) != 0;
    switch (mode) {
    case ColourMode::Colour16:
        s.fg = pc_to_terminal_colour(fg);
        s.bg = pc_to_terminal_colour(bg);
        break;
    case ColourMode::Colour8:
        s.fg = pc_to_terminal_colour(fg & 7);
        s.bg = pc_to_terminal_colour(bg);
        s.bold = (fg & 8) != 0;
        break;
    case ColourMode::Mono:
        s.bold = (fg & 8) != 0;
        s.reverse = bg != 0;
        s.underline = (fg & 7) == 1;
        s.invisible = (fg & 7) == 0 && bg == 0;
        break;
    case ColourMode::MonoAdapter:
        // Only these patterns of the colour bits mean anything; every other
        // value is normal text, whatever its background.
        s.invisible = (attr & 0x77) == 0x00;
        s.reverse = (attr & 0x77) == 0x70;
        s.underline = (attr & 0x07) == 0x01;
        s.bold = (attr & 0x08) != 0 && !s.invisible;
        break;
    }
    return s;
}

} // namespace colours
