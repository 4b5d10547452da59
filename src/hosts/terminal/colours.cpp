// A look as terminal colours and video attributes (contract in colours.h).
// Owns nothing; calls nothing outside itself.
#include "colours.h"

namespace colours {

int pc_to_terminal_colour(int pc_colour) {
    // Swaps the blue and red bits and leaves green alone; bit 3, the intensity, passes through, so
    // 12 becomes order[4] | 8 = 9.
    static constexpr int order[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return order[pc_colour & 7] | (pc_colour & 8);
}

CellStyle style_for(const hosts::Look& look, ColourMode mode) {
    CellStyle s;
    s.blink = look.blink;
    s.underline = look.underline;
    s.invisible = look.invisible;
    switch (mode) {
    case ColourMode::Colour16:
        s.fg = pc_to_terminal_colour(look.fg);
        s.bg = pc_to_terminal_colour(look.bg);
        break;
    case ColourMode::Colour8:
        // Bold carries the intensity bit, so it is masked off here: 12 gives colour 1 with bold.
        s.fg = pc_to_terminal_colour(look.fg & 7);
        s.bg = pc_to_terminal_colour(look.bg);
        s.bold = (look.fg & 8) != 0;
        break;
    case ColourMode::Mono:
        s.bold = (look.fg & 8) != 0;
        s.reverse = look.bg != 0;
        // Foregrounds 1 and 9 both underline; the test adds to the look's own flag and never
        // clears it.
        s.underline = look.underline || (look.fg & 7) == 1;
        s.invisible = look.invisible || ((look.fg & 7) == 0 && look.bg == 0);
        break;
    }
    return s;
}

} // namespace colours
