// Frames, titles and colours.
#include <gtest/gtest.h>

#include <cstring>

#include <quorvandine/headless_host.h>
#include <quorvandine/machine.h>
#include <quorvandine/txtwnd.h>

namespace {

// The glyphs of columns [from, from + n) of a screen row.
std::string glyphs(const headless::HeadlessHost& host, int row, int from, int n) {
    std::string out;
    const std::string r = host.row(row);
    // Each glyph of a frame row is one UTF-8 sequence; walk them.
    int col = 0;
    for (std::size_t i = 0; i < r.size();) {
        std::size_t len = 1;
        const unsigned char b = static_cast<unsigned char>(r[i]);
        // The first byte of a UTF-8 sequence tells its length: from 0xE0 three bytes, as for the
        // box-drawing characters, from 0xC0 two, as for é, and otherwise one. Columns are thus
        // counted in glyphs and not in bytes.
        if (b >= 0xE0)
            len = 3;
        else if (b >= 0xC0)
            len = 2;
        if (col >= from && col < from + n) out += r.substr(i, len);
        i += len;
        ++col;
    }
    return out;
}

// Joins n copies of a string, since one box-drawing glyph takes several bytes and the std::string
// fill constructor repeats only a single char.
std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

TEST(Frame, DefaultSingleLine20x5) {
    headless::HeadlessHost host;
    txtwnd w;
    ASSERT_EQ(w.establish_window(0, 0, 20, 5), 0);
    // The frame is drawn while the window is still hidden and must appear once it is displayed.
    w.wframe();
    w.display_wnd();
    EXPECT_EQ(glyphs(host, 0, 0, 20), "┌" + repeat("─", 18) + "┐");
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(glyphs(host, r, 0, 1), "│");
        EXPECT_EQ(glyphs(host, r, 19, 1), "│");
    }
    EXPECT_EQ(glyphs(host, 4, 0, 20), "└" + repeat("─", 18) + "┘");
    for (int c = 0; c < 20; ++c)
        EXPECT_EQ(host.attr(c, 0), 7);
}

TEST(Frame, EveryStyle) {
    // Each style lists its top, middle and bottom row, indexed by the value of border.
    const char* want[5][3] = {
        {"┌──┐", "│  │", "└──┘"}, {"╔══╗", "║  ║", "╚══╝"}, {"╒══╕", "│  │", "╘══╛"},
        {"╓──╖", "║  ║", "╙──╜"}, {"▄▄▄▄", "█  █", "█▄▄█"},
    };
    for (int style = 0; style < 5; ++style) {
        headless::HeadlessHost host;
        txtwnd w;
        ASSERT_EQ(w.establish_window(0, 0, 4, 3), 0);
        // The style has to be set before wframe, which draws with the value it finds.
        w.border = style;
        w.wframe();
        w.display_wnd();
        for (int r = 0; r < 3; ++r) {
            std::string row = glyphs(host, r, 0, 4);
            // the blank inside is character 0, shown as a blank
            EXPECT_EQ(row, want[style][r]) << "style " << style << " row " << r;
        }
    }
}

TEST(Frame, TwoRowsShowOnlyTopAndBottom) {
    headless::HeadlessHost host;
    txtwnd w;
    ASSERT_EQ(w.establish_window(0, 0, 6, 2), 0);
    // There is no wframe call here, so the frame seen below is the one the window has from the
    // start.
    w.display_wnd();
    EXPECT_EQ(glyphs(host, 0, 0, 6), "┌────┐");
    EXPECT_EQ(glyphs(host, 1, 0, 6), "└────┘");
}

TEST(Frame, OnAShownWindowKeepsItShownWithTheCursorInside) {
    headless::HeadlessHost host;
    txtwnd w;
    ASSERT_EQ(w.establish_window(10, 4, 20, 5), 0);
    w.display_wnd();
    w.border = 1;
    w.wframe();
    EXPECT_EQ(w.visible, 1);
    EXPECT_EQ(glyphs(host, 4, 10, 1), "╔");
    // The window starts at (10, 4), so the first cell inside its frame is (11, 5).
    EXPECT_EQ(pc::cursor().x, 11);
    EXPECT_EQ(pc::cursor().y, 5);
}

TEST(Title, Placement) {
    struct Case {
        int width;
        const char* title;
        int col;
        bool drawn;
    };
    // A title is centred, rounding down: (20 - 5) / 2 = 7 and (42 - 5) / 2 = 18. One as wide as
    // the window starts at column 0 and covers both corners, and a wider one is not drawn at all.
    const Case cases[] = {
        {20, "Error", 7, true}, {42, "Error", 18, true},       {5, "Error", 0, true},
        {4, "Error", 0, false}, {7, "Say Good bye", 0, false},
    };
    for (const Case c : cases) {
        headless::HeadlessHost host;
        txtwnd w;
        ASSERT_EQ(w.establish_window(0, 0, c.width, 3), 0);
        w.wframe();
        w.wnd_title(c.title);
        w.display_wnd();
        // The title is kept even when it is too long to be drawn.
        EXPECT_EQ(w.title, c.title);
        const std::string shown = host.text(c.col, 0, static_cast<int>(std::strlen(c.title)));
        if (c.drawn)
            EXPECT_EQ(shown.substr(0, static_cast<std::size_t>(c.width)), c.title) << c.width;
        else
            EXPECT_EQ(host.ch(0, 0), 0xDA) << c.width << ": too long, nothing drawn";
    }
}

TEST(Title, ShorterOverLongerAndHighCodes) {
    headless::HeadlessHost host;
    txtwnd w;
    ASSERT_EQ(w.establish_window(0, 0, 20, 3), 0);
    w.tcolor = 0x1E;
    w.wframe();
    w.wnd_title("ABCDEFG");
    // The seven letters start at (20 - 7) / 2 = 6 and the three at (20 - 3) / 2 = 8, so only C, D
    // and E are replaced.
    w.wnd_title("xyz");
    w.display_wnd();
    EXPECT_EQ(host.text(6, 0, 7), "ABxyzFG") << "outer characters of the longer title stay";
    w.hide_wnd();
    w.wnd_color(0x1E, 7, 7);
    // Drawing the frame again is what clears away the rest of the older title.
    w.wframe();
    // These are the codes of é and ß in the PC character set, placed at (20 - 2) / 2 = 9.
    w.wnd_title("\x82\xE1");
    w.display_wnd();
    EXPECT_EQ(glyphs(host, 0, 9, 2), "éß");
    EXPECT_EQ(host.attr(9, 0), 0x1E);
    EXPECT_EQ(host.ch(6, 0), 0xC4) << "the frame was redrawn";
}

TEST(Colours, OnAHiddenWindow) {
    headless::HeadlessHost host;
    txtwnd w;
    ASSERT_EQ(w.establish_window(0, 0, 20, 4), 0);
    w.wnd_title("Hi");
    // On a hidden window the new colour must reach every cell, while the characters, the title
    // among them, stay.
    w.wnd_color(0x12, 0x12, 0x12);
    w.display_wnd();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 20; ++c)
            ASSERT_EQ(host.attr(c, r), 0x12) << c << "," << r;
    EXPECT_EQ(host.text(9, 0, 2), "Hi");

    w.hide_wnd();
    // The arguments are the title, frame and text colours, in that order. While the window is
    // hidden, all cells take the third one, and the frame and title get theirs only when wframe
    // and wnd_title draw them again.
    w.wnd_color(0x1E, 0x13, 0x14);
    w.display_wnd();
    EXPECT_EQ(host.attr(0, 0), 0x14) << "all in the text colour";
    w.wframe();
    // This must come after wframe, because the new frame runs over the title's place in the top
    // row.
    w.wnd_title(w.title);
    EXPECT_EQ(host.attr(0, 0), 0x13);
    EXPECT_EQ(host.attr(9, 0), 0x1E);
    EXPECT_EQ(host.attr(5, 2), 0x14);
}

TEST(Colours, OnAShownWindow) {
    headless::HeadlessHost host;
    txtwnd w;
    ASSERT_EQ(w.establish_window(0, 0, 20, 4), 0);
    w.wnd_title("Hi");
    w.display_wnd();
    w.wnd_write("old");
    // The window is showing now, so the frame and title are redrawn at once in their own colours,
    // but the text already written keeps its attribute of 7.
    w.wnd_color(0x1E, 0x13, 0x14);
    EXPECT_EQ(w.visible, 1);
    EXPECT_EQ(host.attr(0, 0), 0x13) << "frame redrawn";
    EXPECT_EQ(host.attr(9, 0), 0x1E) << "title redrawn";
    EXPECT_EQ(host.attr(1, 1), 7) << "text area keeps its colours";
    w.wnd_write("new");
    // "old" took columns 1 to 3 inside the frame, so "new" begins in column 4.
    EXPECT_EQ(host.attr(4, 1), 0x14) << "new text uses the ink";
}

} // namespace
