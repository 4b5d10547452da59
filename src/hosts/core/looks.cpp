// The one table of PC attributes (contract in looks.h). Owns nothing.
#include <quorvandine/looks.h>

namespace hosts {

Look look_for(std::uint8_t attr, bool mono) {
    Look l;
    l.blink = (attr & 0x80) != 0;
    if (!mono) {
        l.fg = attr & 0x0F;
        l.bg = (attr >> 4) & 0x07;
        return l;
    }
    if ((attr & 0x77) == 0x00) {
        l.fg = 0;
        l.invisible = true;
    } else if ((attr & 0x77) == 0x70) {
        l.fg = 0; // black on the light background: intensity has nothing to brighten
        l.bg = 7;
    } else {
        l.fg = (attr & 0x08) != 0 ? 15 : 7;
        l.underline = (attr & 0x07) == 0x01;
    }
    return l;
}

} // namespace hosts
