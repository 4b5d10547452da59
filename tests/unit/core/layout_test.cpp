// The rows a screen of each size shows, and the notice's lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <quorvandine/screen_layout.h>

namespace {

std::vector<std::string> lines_of(const hosts::Notice& n) {
    return {n.lines, n.lines + n.count};
}

TEST(Layout, RowsShownForTheScreensSize) {
    struct Case {
        hosts::ScreenSize size;
        hosts::Layout want;
    };
    const Case cases[] = {
        {{25, 80}, {0, 25, 80, 0, 0}},
        {{0, 0}, {0, 25, 80, 0, 0}}, // unknown: as 80 x 25
        {{50, 200}, {0, 25, 80, 0, 0}},
        {{24, 80}, {1, 24, 80, 0, 0}},
        {{24, 120}, {1, 24, 80, 0, 0}},
        {{23, 80}, {0, 22, 80, 22, 1}},
        {{25, 79}, {0, 24, 79, 24, 1}},
        {{40, 79}, {0, 25, 79, 25, 1}}, // the notice below the page, not at the far bottom
        {{20, 60}, {0, 18, 60, 18, 2}},
        {{5, 20}, {0, 1, 20, 1, 4}},
        {{2, 10}, {0, 0, 10, 0, 2}}, // the notice cut to the rows there are
    };
    for (const Case& c : cases)
        EXPECT_EQ(hosts::layout_for(c.size), c.want)
            << c.size.cols << " x " << c.size.rows << ": first " << hosts::layout_for(c.size).first
            << ", rows " << hosts::layout_for(c.size).rows << ", notice at "
            << hosts::layout_for(c.size).notice_row << " x "
            << hosts::layout_for(c.size).notice_rows;
}

TEST(Layout, TheNoticeWrapsAtWordsKeepingTheSizesWhole) {
    struct Case {
        hosts::ScreenSize size;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {{23, 80}, {" This program needs an 80 x 24 terminal (this one is 80 x 23) "}},
        {{20, 60}, {" This program needs an 80 x 24 terminal (this one is ", " 60 x 20) "}},
        {{5, 20}, {" This program needs ", " an 80 x 24 ", " terminal (this one ", " is 20 x 5) "}},
        // Narrower than 20: wrapped for 20 all the same (the screen cuts it).
        {{5, 10}, {" This program needs ", " an 80 x 24 ", " terminal (this one ", " is 10 x 5) "}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lines_of(hosts::notice_for(c.size)), c.want)
            << c.size.cols << " x " << c.size.rows;
}

// A console's user calls it a window: its two words wrap as any other two.
TEST(Layout, TheNoticeNamesTheScreenAsItsUserCallsIt) {
    EXPECT_EQ(lines_of(hosts::notice_for({20, 60}, "console window")),
              (std::vector<std::string>{
                  " This program needs an 80 x 24 console window (this one is ", " 60 x 20) "}));
    EXPECT_EQ(lines_of(hosts::notice_for({5, 20}, "console window")),
              (std::vector<std::string>{" This program needs ", " an 80 x 24 console ",
                                        " window (this one ", " is 20 x 5) "}));
    // The rows kept for the notice follow its own lines.
    EXPECT_EQ(hosts::layout_for({5, 20}, "console window").notice_rows, 4);
}

} // namespace
