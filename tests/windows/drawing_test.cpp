// The console host's drawing decisions that need no console: attributes and
// which page rows a window shows.
#include <gtest/gtest.h>

#include "console_state.h"

namespace {

TEST(ConsoleAttribute, ColourAsItIsMonoAsTheAdapter) {
    struct Case {
        std::uint8_t attr;
        bool mono;
        WORD want;
    };
    const Case cases[] = {
        {0x1E, false, 0x1E},
        {0x9E, false, 0x9E}, // blink shows as a bright background
        {0x07, true, 0x07},
        {0x0F, true, 0x0F},
        {0x70, true, 0x70},
        {0xF0, true, 0x70},
        {0x00, true, 0x00},
        {0x88, true, 0x00},
        {0x01, true, 0x07 | COMMON_LVB_UNDERSCORE},
        {0x1E, true, 0x0F},
    };
    for (const Case& c : cases)
        EXPECT_EQ(console::console_attribute(c.attr, c.mono), c.want)
            << std::hex << int(c.attr) << (c.mono ? " mono" : " colour");
}

TEST(ConsoleLayout, RowsShownForTheWindowsSize) {
    struct Case {
        SHORT cols, rows;
        int first, shown, cols_shown;
        bool notice;
    };
    const Case cases[] = {
        {80, 25, 0, 25, 80, false}, {120, 30, 0, 25, 80, false}, {80, 24, 1, 24, 80, false},
        {79, 25, 0, 24, 79, true},  {80, 10, 0, 9, 80, true},
    };
    for (const Case& c : cases) {
        const auto l = console::ConsoleHost::layout_for(COORD{c.cols, c.rows});
        EXPECT_EQ(l.first, c.first) << c.cols << " x " << c.rows;
        EXPECT_EQ(l.rows, c.shown) << c.cols << " x " << c.rows;
        EXPECT_EQ(l.cols, c.cols_shown) << c.cols << " x " << c.rows;
        EXPECT_EQ(l.notice, c.notice) << c.cols << " x " << c.rows;
    }
}

} // namespace
