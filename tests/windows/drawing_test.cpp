// The console host's attributes, held to the core's looks: all 256 in the
// colour modes and in mode 7 (a console cannot blink, so a blinking look
// shows steady; everything else must match); its attach without a console.
#include <gtest/gtest.h>

#include "console_state.h"
#include <quorvandine/console_host.h>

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

// Without a console: the non-ending form says so and takes nothing over
// (the refusal's end is the end-to-end run's).
TEST(ConsoleAttach, WithoutAConsoleTryAttachReturnsWhy) {
    FreeConsole();
    EXPECT_FALSE(console::available());
    const hosts::AttachResult r = console::try_attach("console_tests");
    EXPECT_EQ(r.error, hosts::AttachError::unavailable);
    EXPECT_STREQ(r.message, "standard input and output must be a console");
    EXPECT_FALSE(hosts::attached());
}

} // namespace
