// Window objects, the list, the screen swap and the shadow.
#include <gtest/gtest.h>

#include <vector>

#include <machine_state.h>
#include <quorvandine/allocation.h>
#include <quorvandine/headless_host.h>
#include <quorvandine/txtwnd.h>

namespace {

TEST(EstablishWindow, Geometry) {
    struct Case {
        int x, y, cols, rows, tx, ty, bx, by, width, height;
    };
    const Case cases[] = {
        {1, 1, 75, 23, 1, 1, 75, 23, 75, 23},   {70, 20, 20, 10, 60, 15, 79, 24, 20, 10},
        {-5, -3, 10, 5, 0, 0, 9, 4, 10, 5},     {0, 0, 100, 30, 0, 0, 79, 24, 80, 25},
        {78, 24, 10, 3, 70, 22, 79, 24, 10, 3},
    };
    for (const Case c : cases) {
        headless::HeadlessHost host;
        txtwnd w;
        ASSERT_EQ(w.establish_window(c.x, c.y, c.cols, c.rows), 0);
        const std::string what = std::to_string(c.x) + "," + std::to_string(c.y) + "," +
                                 std::to_string(c.cols) + "," + std::to_string(c.rows);
        EXPECT_EQ(w.tx, c.tx) << what;
        EXPECT_EQ(w.ty, c.ty) << what;
        EXPECT_EQ(w.bx, c.bx) << what;
        EXPECT_EQ(w.by, c.by) << what;
        EXPECT_EQ(w.width, c.width) << what;
        EXPECT_EQ(w.height, c.height) << what;
        EXPECT_EQ(w.border, 0) << what;
        EXPECT_EQ(w.visible, 0) << what;
        EXPECT_EQ(w.verify(&w), 1) << what;
    }
}

TEST(EstablishWindow, RefusalsChangeNothing) {
    headless::HeadlessHost host;
    txtwnd w;
    ASSERT_EQ(w.establish_window(5, 5, 10, 4), 0);
    unsigned char* buf = w.wbuf;
    EXPECT_EQ(w.establish_window(20, 10, 30, 8), -1);
    EXPECT_EQ(w.tx, 5);
    EXPECT_EQ(w.width, 10);
    EXPECT_EQ(w.wbuf, buf);

    for (auto [cols, rows] : {std::pair{0, 5}, std::pair{5, 0}, std::pair{-1, -1}}) {
        txtwnd z;
        EXPECT_EQ(z.establish_window(1, 1, cols, rows), -1);
        EXPECT_EQ(z.verify(&z), 0);
        EXPECT_EQ(z.wbuf, nullptr);
    }
}

TEST(EstablishWindow, NoMemoryForTheBuffer) {
    headless::HeadlessHost host;
    host.fill_pattern();
    const auto before = host.snapshot();
    {
        txtwnd w;
        pc::fail_allocations_after(0);
        EXPECT_EQ(w.establish_window(70, 20, 20, 10), -1);
        pc::fail_allocations_after(-1);
        EXPECT_EQ(w.tx, 60) << "the geometry is set";
        EXPECT_EQ(w.wbuf, nullptr);
        EXPECT_EQ(w.verify(&w), 0);
        EXPECT_EQ(listhead, nullptr);
        w.display_wnd();
        EXPECT_EQ(w.visible, 0);
    }
    EXPECT_EQ(host.snapshot(), before) << "destroying it touches nothing";
}

TEST(EstablishWindow, OneRowHasNoFrame) {
    headless::HeadlessHost host;
    txtwnd w;
    ASSERT_EQ(w.establish_window(10, 3, 12, 1), 0);
    EXPECT_EQ(w.border, -1);
    w.display_wnd();
    EXPECT_EQ(host.ch(10, 3), 0) << "a blank inside of character-0 cells";
    EXPECT_EQ(host.attr(10, 3), 7);
}

TEST(Swap, ScreenUnderTheWindowComesBack) {
    headless::HeadlessHost host;
    host.fill_pattern();
    const auto before = host.snapshot();
    txtwnd w;
    ASSERT_EQ(w.establish_window(10, 5, 20, 6), 0);
    w.display_wnd();
    EXPECT_EQ(host.row(5).substr(10, 3), "┌");
    w.wnd_write("kept");
    w.hide_wnd();
    EXPECT_EQ(host.snapshot(), before);
    w.display_wnd();
    EXPECT_EQ(host.text(11, 6, 4), "kept") << "text written while shown survives a hide";
    w.hide_wnd();
    EXPECT_EQ(host.snapshot(), before);
}

TEST(Swap, CursorSavedByShowAndRestoredByHide) {
    headless::HeadlessHost host;
    set_xy(3, 20);
    txtwnd w;
    ASSERT_EQ(w.establish_window(10, 5, 20, 6), 0);
    w.display_wnd();
    EXPECT_EQ(pc::cursor().x, 11);
    EXPECT_EQ(pc::cursor().y, 6);
    set_xy(40, 1);
    w.display_wnd(); // shown already: nothing, the saved cursor stays
    EXPECT_EQ(w.Realcx, 3);
    EXPECT_EQ(w.Realcy, 20);
    w.hide_wnd();
    EXPECT_EQ(pc::cursor().x, 3);
    EXPECT_EQ(pc::cursor().y, 20);

    w.display_wnd();
    set_xy(50, 2);
    w.hide_all_wnd();
    EXPECT_EQ(w.visible, 0);
    EXPECT_EQ(pc::cursor().x, 50) << "hide_all_wnd leaves the cursor";
}

TEST(Swap, DestroyingAShownWindowRestoresScreenAndCursor) {
    headless::HeadlessHost host;
    host.fill_pattern();
    const auto before = host.snapshot();
    set_xy(7, 7);
    {
        txtwnd w;
        ASSERT_EQ(w.establish_window(0, 0, 80, 25), 0);
        w.display_wnd();
    }
    EXPECT_EQ(host.snapshot(), before);
    EXPECT_EQ(pc::cursor().x, 7);
    EXPECT_EQ(listhead, nullptr);
    EXPECT_EQ(listtail, nullptr);
}

TEST(Swap, HideAllHidesNewestFirst) {
    headless::HeadlessHost host;
    host.fill_pattern();
    const auto before = host.snapshot();
    txtwnd a, b, c;
    a.establish_window(0, 0, 30, 10);
    b.establish_window(10, 5, 30, 10);
    c.establish_window(20, 8, 30, 10);
    a.display_wnd();
    b.display_wnd();
    c.display_wnd();
    c.wnd_shadow();
    a.hide_all_wnd();
    EXPECT_EQ(host.snapshot(), before);
}

TEST(List, Order) {
    headless::HeadlessHost host;
    txtwnd a, b, c;
    a.establish_window(0, 0, 5, 5);
    b.establish_window(0, 0, 5, 5);
    c.establish_window(0, 0, 5, 5);
    EXPECT_EQ(listhead, &a);
    EXPECT_EQ(listtail, &c);
    a.remove_list(&b); // the middle
    EXPECT_EQ(a._next, &c);
    EXPECT_EQ(c._prev, &a);
    EXPECT_EQ(b._next, nullptr);
    EXPECT_EQ(b._prev, nullptr);
    b.add_list();
    a.remove_list(&a); // the head
    EXPECT_EQ(listhead, &c);
    EXPECT_EQ(c._prev, nullptr);
    c.remove_list(&b); // the tail
    EXPECT_EQ(listtail, &c);
    EXPECT_EQ(c._next, nullptr);
    c.remove_list(&c);
    EXPECT_EQ(listhead, nullptr);
    EXPECT_EQ(listtail, nullptr);
    c.remove_list(&c); // not listed: nothing
    for (txtwnd* w : {&a, &b, &c})
        w->add_list(); // so that destruction frees them
}

TEST(List, AMachineResetEmptiesIt) {
    headless::HeadlessHost host;
    txtwnd w;
    ASSERT_EQ(w.establish_window(0, 0, 5, 5), 0);
    pc::reset_machine(); // as the next test's host does
    EXPECT_EQ(listhead, nullptr);
    EXPECT_EQ(listtail, nullptr);
    EXPECT_EQ(w.verify(&w), 0) << "a window of the run before is stale";
    w.add_list(); // so that destruction frees it
}

TEST(Shadow, OnOffAndTwiceWhileShown) {
    headless::HeadlessHost host;
    host.fill_pattern();
    const auto before = host.snapshot();
    txtwnd w;
    ASSERT_EQ(w.establish_window(10, 5, 20, 6), 0);
    w.wnd_shadow();
    EXPECT_EQ(w.shadow, 0) << "a hidden window ignores it";
    w.display_wnd();
    w.wnd_shadow();
    EXPECT_EQ(w.shadow, 1);
    EXPECT_EQ(host.attr(30, 6), (0x10 + 6 % 7) ^ 7) << "right of the window";
    EXPECT_EQ(host.attr(31, 10), (0x10 + 10 % 7) ^ 7);
    EXPECT_EQ(host.attr(11, 11), (0x10 + 11 % 7) ^ 7) << "below it";
    EXPECT_EQ(host.attr(10, 11), 0x10 + 11 % 7) << "the shadow starts one column in";
    EXPECT_EQ(host.attr(30, 5), 0x10 + 5 % 7) << "and one row down";
    EXPECT_EQ(host.ch(30, 6), before[pc::cell_offset(30, 6)]) << "characters are not touched";
    w.hide_wnd();
    EXPECT_EQ(host.snapshot(), before);
    w.display_wnd();
    EXPECT_EQ(host.attr(30, 6), (0x10 + 6 % 7) ^ 7) << "every show draws it again";
    w.wnd_shadow(); // off, but `shadow` stays set
    EXPECT_EQ(host.attr(30, 6), 0x10 + 6 % 7);
    EXPECT_EQ(w.shadow, 1);
    w.hide_wnd();
    EXPECT_EQ(host.attr(30, 6), (0x10 + 6 % 7) ^ 7) << "the next hide draws a stray one";
}

// The cells the shadow darkens, as a picture of the screen around the
// window: '#' for a cell whose attribute changed, '.' for one left alone.
TEST(Shadow, DarkensTheTwoColumnsRightAndTheRowBelowCornerIncluded) {
    headless::HeadlessHost host;
    host.fill_pattern();
    const auto before = host.snapshot();
    txtwnd w;
    ASSERT_EQ(w.establish_window(10, 5, 4, 3), 0); // columns 10..13, rows 5..7
    w.display_wnd();
    const auto shown = host.snapshot();
    w.wnd_shadow();
    std::string picture;
    for (int row = 4; row <= 9; ++row) {
        for (int col = 9; col <= 17; ++col) {
            const unsigned at = pc::cell_offset(col, row) + 1;
            picture += host.snapshot()[at] != shown[at] ? '#' : '.';
        }
        picture += '\n';
    }
    EXPECT_EQ(picture, ".........\n"
                       ".........\n"
                       ".....##..\n"
                       ".....##..\n"
                       "..#####..\n"
                       ".........\n")
        << "the shadow's cells (window at columns 10..13, rows 5..7; picture from 9,4)";
    w.hide_wnd();
    EXPECT_EQ(host.snapshot(), before);
}

TEST(Shadow, TakenOffWithTheColourItWasDrawnWith) {
    headless::HeadlessHost host;
    host.fill_pattern();
    const auto before = host.snapshot();
    txtwnd w;
    ASSERT_EQ(w.establish_window(10, 5, 20, 6), 0);
    w.display_wnd();
    w.wnd_shadow();
    w.wnd_color(7, 0x12, 7);
    w.hide_wnd();
    EXPECT_EQ(host.snapshot(), before);
}

TEST(Shadow, CellsOffTheScreenAreSkipped) {
    headless::HeadlessHost host;
    host.fill_pattern();
    const auto before = host.snapshot();
    txtwnd w;
    ASSERT_EQ(w.establish_window(70, 20, 10, 5), 0); // reaches column 79 and row 24
    w.display_wnd();
    w.wnd_shadow();
    EXPECT_EQ(peek(pc::COLOUR_SEG, 4000), 0) << "nothing beyond the page";
    EXPECT_EQ(host.attr(0, 21), 0x10 + 21 % 7) << "no wrap onto the next row";
    w.hide_wnd();
    EXPECT_EQ(host.snapshot(), before);
}

} // namespace
