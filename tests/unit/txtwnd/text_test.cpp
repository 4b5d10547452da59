// Text output into windows.
#include <gtest/gtest.h>

#include <csignal>

#include <string>
#include <vector>

#include <quorvandine/headless_host.h>
#include <quorvandine/machine.h>
#include <quorvandine/txtwnd.h>

namespace {

struct Shown {
    headless::HeadlessHost host;
    txtwnd w;
    explicit Shown(int cols = 10, int rows = 6, int x = 0, int y = 0) {
        w.establish_window(x, y, cols, rows);
        w.display_wnd();
    }
};

TEST(Text, HiddenWindowIgnoresOutput) {
    headless::HeadlessHost host;
    txtwnd w;
    w.establish_window(0, 0, 10, 6);
    w.wnd_write("abc");
    EXPECT_EQ(w.cx, 1);
    EXPECT_EQ(w.cy, 1);
    EXPECT_EQ(host.ch(1, 1), ' ');
}

TEST(Text, LazyWrapAndLineFeeds) {
    struct Case {
        const char* what;
        const char* text;
        const char* rows[4];
        int cx, cy;
    };
    const Case cases[] = {
        {"A..J wraps after H", "ABCDEFGHIJ", {"ABCDEFGH", "IJ", "", ""}, 3, 2},
        {"line feed after a full line leaves a row empty",
         "ABCDEFGH\nX",
         {"ABCDEFGH", "", "X", ""},
         2,
         3},
        {"full line stays on the edge", "ABCDEFGH", {"ABCDEFGH", "", "", ""}, 9, 1},
        {"carriage return is a glyph",
         "a\rb",
         {"a\x0D"
          "b",
          "", "", ""},
         4,
         1},
        {"a tab on the edge wraps first", "\tA\tB\tC", {"   A   B", "   C", "", ""}, 5, 2},
    };
    for (const Case& c : cases) {
        Shown s;
        s.w.wnd_write(c.text);
        for (int r = 0; r < 4; ++r) {
            std::string got = s.host.text(1, r + 1, 8);
            while (!got.empty() && (got.back() == '\0' || got.back() == ' '))
                got.pop_back();
            for (char& ch : got)
                if (ch == '\0') ch = ' ';
            EXPECT_EQ(got, c.rows[r]) << c.what << ", row " << r + 1;
        }
        EXPECT_EQ(s.w.cx, c.cx) << c.what;
        EXPECT_EQ(s.w.cy, c.cy) << c.what;
    }
}

TEST(Text, TabsFromOneAndFromEight) {
    Shown s;
    s.w.wput_char(9);
    EXPECT_EQ(s.w.cx, 4);
    s.w.wput_char(9);
    EXPECT_EQ(s.w.cx, 8);
    s.w.wput_char(9);
    EXPECT_EQ(s.w.cx, 9) << "the right edge is the last stop";
    s.w.wput_char('x');
    EXPECT_EQ(s.host.ch(1, 2), 'x');
}

TEST(Text, LineFeedOnTheLastRowScrolls) {
    Shown s(10, 6, 0, 0);
    s.w.wnd_write("one\ntwo\nthree\nfour");
    s.w.wput_char(10);
    EXPECT_EQ(s.host.text(1, 1, 3), "two");
    EXPECT_EQ(s.host.text(1, 3, 4), "four");
    EXPECT_EQ(s.host.text(1, 4, 8), std::string(8, ' '));
    EXPECT_EQ(s.host.attr(1, 4), 0x07);
    EXPECT_EQ(s.w.cx, s.w.indent);
    EXPECT_EQ(s.w.cy, 4);
    EXPECT_EQ(s.host.ch(0, 4), 0xB3) << "the frame does not scroll";
}

TEST(Text, WprintfAndTheCursor) {
    Shown s(30, 6, 5, 5);
    set_xy(0, 0);
    s.w.wprintf("%s\n", "Solve");
    EXPECT_EQ(s.host.text(6, 6, 5), "Solve");
    EXPECT_EQ(s.w.cx, 1);
    EXPECT_EQ(s.w.cy, 2);
    EXPECT_EQ(pc::cursor().x, 0) << "writing never moves the cursor";
    s.w.setwx(4);
    EXPECT_EQ(pc::cursor().x, 9);
    EXPECT_EQ(pc::cursor().y, 7);
    s.w.setwy(3);
    EXPECT_EQ(pc::cursor().y, 8);
    EXPECT_EQ(s.w.getwx(), 4);
    EXPECT_EQ(s.w.getwy(), 3);
}

TEST(Text, WprintfLongerThanItsBufferIsCut) {
    Shown s(80, 25);
    s.w.indent = 1;
    const std::string text(1500, 'x');
    s.w.wprintf("%s", text.c_str());
    int written = 0;
    for (int r = 1; r < 24; ++r)
        for (int c = 1; c < 79; ++c)
            written += s.host.ch(c, r) == 'x';
    EXPECT_EQ(written, 1023);
}

TEST(Text, ClearGoesToOneOneWhateverTheIndent) {
    Shown s;
    s.w.indent = 3;
    s.w.wnd_write("abc");
    s.w.clear_wnd();
    EXPECT_EQ(s.w.cx, 1);
    EXPECT_EQ(s.w.cy, 1);
    EXPECT_EQ(s.host.ch(1, 1), ' ');
    EXPECT_EQ(s.host.attr(1, 1), 0x07);
}

TEST(Text, NothingIsWrittenOffTheScreen) {
    Shown s(10, 6, 70, 19);
    s.w.cx = 15; // beyond the right edge: never brought back
    s.w.wnd_write("abcdef");
    EXPECT_EQ(s.w.cx, 21);
    EXPECT_EQ(peek(pc::COLOUR_SEG, 4000), 0);
    EXPECT_EQ(s.host.ch(5, 20), ' ') << "no wrap onto the next row";
}

// Cells of the page outside the text area (columns l..r, rows t..b) that
// differ from `before`; an empty area (l > r or t > b) means all of them.
int changed_outside(const std::vector<std::uint8_t>& before, const headless::HeadlessHost& host,
                    int l, int t, int r, int b) {
    const std::vector<std::uint8_t> now = host.snapshot();
    int changed = 0;
    for (int row = 0; row < pc::SCREEN_ROWS; ++row)
        for (int col = 0; col < pc::SCREEN_COLS; ++col) {
            if (col >= l && col <= r && row >= t && row <= b) continue;
            const unsigned at = pc::cell_offset(col, row);
            changed += before[at] != now[at] || before[at + 1] != now[at + 1];
        }
    return changed;
}

void clear_and_scroll(txtwnd& w) {
    w.scroll_wnd(0, 1);
    w.scroll_wnd(1, 1);
    w.clear_wnd();
}

TEST(Text, ClearAndScrollOfAWindowNeverEstablishedDoNothing) {
    headless::HeadlessHost host;
    host.fill_pattern();
    const auto before = host.snapshot();
    txtwnd w;
    w.cx = 4;
    w.cy = 2;
    clear_and_scroll(w);
    EXPECT_EQ(changed_outside(before, host, 1, 0, 0, 0), 0);
    EXPECT_EQ(w.cx, 4);
    EXPECT_EQ(w.cy, 2);
}

TEST(Text, ClearAndScrollTouchOnlyTheWindowsTextArea) {
    struct Case {
        const char* what;
        int x, y, cols, rows;
    };
    const Case cases[] = {
        {"one row at row 0", 10, 0, 30, 1},
        {"one column at column 0", 0, 5, 1, 10},
        {"one row at row 24", 0, 24, 80, 1},
        {"one column at column 79", 79, 0, 1, 25},
        {"two rows", 5, 5, 20, 2},
        {"two columns", 5, 5, 2, 20},
        {"one text cell", 10, 10, 3, 3},
        {"the whole screen", 0, 0, 80, 25},
        {"moved onto the screen", 75, 22, 10, 6},
    };
    for (const Case& c : cases) {
        headless::HeadlessHost host;
        host.fill_pattern();
        txtwnd w;
        ASSERT_EQ(w.establish_window(c.x, c.y, c.cols, c.rows), 0) << c.what;
        w.display_wnd();
        const auto before = host.snapshot();
        clear_and_scroll(w);
        EXPECT_EQ(changed_outside(before, host, w.tx + 1, w.ty + 1, w.bx - 1, w.by - 1), 0)
            << c.what;
        if (w.bx - w.tx >= 2 && w.by - w.ty >= 2) {
            EXPECT_EQ(host.ch(w.tx + 1, w.ty + 1), ' ') << c.what << ": the text area is blank";
            EXPECT_EQ(host.attr(w.bx - 1, w.by - 1), 0x07) << c.what;
        }
    }
}

TEST(TextDeathTest, ANullTextIsRefusedByName) {
    EXPECT_EXIT(
        {
            headless::HeadlessHost host;
            headless::echo_screen_at_exit();
            txtwnd w;
            w.establish_window(10, 5, 20, 3);
            w.display_wnd();
            w.wnd_write(nullptr);
        },
        ::testing::KilledBySignal(SIGABRT), "txtwnd::wnd_write: the text is a null pointer");
}

} // namespace
