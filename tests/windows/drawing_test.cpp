// The console host's attributes, held to the core's looks: all 256 in the
// colour modes and in mode 7. A console cannot blink, so a blinking look
// shows steady; everything else must match.
#include <gtest/gtest.h>

#include "console_state.h"

namespace {

hosts::Look as_look(WORD a) {
    hosts::Look l;
    l.fg = a & 0x0F;
    l.bg = (a >> 4) & 0x0F;
    l.underline = (a & COMMON_LVB_UNDERSCORE) != 0;
    return l;
}

TEST(ConsoleAttribute, EveryAttributeInBothModesAsTheLooksSay) {
    for (bool mono : {false, true})
        for (int a = 0; a < 256; ++a) {
            hosts::Look want = hosts::look_for(static_cast<std::uint8_t>(a), mono);
            const bool invisible = want.invisible;
            want.blink = false;
            want.invisible = false; // the console writes a blank for it
            EXPECT_EQ(as_look(console::console_attribute(want)), want)
                << std::hex << a << (mono ? " mode 7" : " colour");
            if (invisible) {
                EXPECT_EQ(want.fg, want.bg) << std::hex << a << ": a blank shows nothing";
            }
        }
}

} // namespace
