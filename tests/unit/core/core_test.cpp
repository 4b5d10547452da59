// The host core's waits and change tracking, over an adapter that records
// what the core asks of it.
#include <gtest/gtest.h>

#include "fake_adapter.h"
#include <machine_state.h>

namespace {

// Builds the cell as one word with the attribute in the high byte: put(3, 4, 'W', 0x1E) pokes
// 0x1E57. The page then holds the character at the cell's offset and the attribute one byte after
// it, which is the order the comparison below relies on.
void put(int col, int row, int ch, int attr) {
    poke(pc::COLOUR_SEG, pc::cell_offset(col, row), (attr << 8) | ch);
}

class CoreTest : public testing::Test {
  public:
    // The page, cursor and video mode belong to the machine and not to the fixture, so they are
    // reset here to keep one test's changes out of the next. The members are built before this
    // body runs, so the core exists before the reset.
    CoreTest() { pc::reset_machine(); }
    // The screen the adapter was left with shows the page's rows 0..24.
    void expect_screen_shows_page(const std::string& after) {
        const std::uint8_t* page = pc::shown_page();
        for (int r = 0; r < pc::SCREEN_ROWS; ++r)
            for (int c = 0; c < pc::SCREEN_COLS; ++c) {
                // A cell takes two bytes in the fake's 160-byte rows as well, so column 79 is at
                // bytes 158 and 159. FAIL returns from the function, so the first wrong cell ends
                // the comparison.
                const auto at = static_cast<std::size_t>(c * 2);
                const auto& row = fake.screen[static_cast<std::size_t>(r)];
                if (row[at] != page[pc::cell_offset(c, r)] ||
                    row[at + 1] != page[pc::cell_offset(c, r) + 1])
                    FAIL() << after << ": cell " << c << "," << r
                           << " not drawn as the page holds it";
            }
    }
    FakeAdapter fake;
    // Declared after fake because members are built in order of declaration and the core is handed
    // the adapter.
    hosts::Core core{fake, 250};
};

TEST_F(CoreTest, KeysTypedAheadDrawNothingAWaitDrawsOnce) {
    core.present();
    fake.runs.clear();
    // The opening present has already flushed, so the checks below compare with this count and not
    // with zero.
    const int flushes = fake.flushes;
    fake.typed = {'1', '2', '3'};
    for (char want : {'1', '2', '3'}) {
        put(0, 0, want, 0x07); // every key changes the page
        core.idle(0);          // with a key there: no draw, no wait
        EXPECT_TRUE(core.key_waiting());
        EXPECT_EQ(core.read_key(), want);
    }
    EXPECT_EQ(fake.flushes, flushes) << "drawn while keys were waiting";
    EXPECT_EQ(fake.waits, 0) << "waited while keys were waiting";
    // None left: the idle draws the last change, once, then waits.
    core.idle(1);
    // The three changes to the same cell collapse into one draw: one more flush, one run, and '3',
    // the last value put there.
    EXPECT_EQ(fake.flushes, flushes + 1);
    EXPECT_EQ(fake.waits, 1);
    ASSERT_EQ(fake.runs.size(), 1U);
    EXPECT_EQ(fake.screen[0][0], '3');
    core.idle(0);
    EXPECT_EQ(fake.runs.size(), 1U) << "nothing changed: nothing written";
    EXPECT_EQ(fake.waits, 2);
}

TEST_F(CoreTest, AKeyReadWithNoneThereDrawsBeforeItWaits) {
    // The key comes during the second wait.
    struct Arriving final : hosts::Adapter {
        // Drawing is passed on to the shared fake, while input is held back until two waits have
        // gone by. read_key therefore has to go round again after a wait that brought nothing.
        FakeAdapter& inner;
        int waits = 0;
        explicit Arriving(FakeAdapter& f) : inner(f) {}
        void read_input(hosts::KeyQueue& keys) override {
            if (waits >= 2) keys.push('k');
        }
        void wait_for_input(int ms) override {
            EXPECT_GT(inner.flushes, 0) << "waited before drawing";
            ++waits;
            inner.wait_for_input(ms);
        }
        hosts::ScreenSize screen_size() override { return inner.screen_size(); }
        void clear() override { inner.clear(); }
        void write(const hosts::Run& r) override { inner.write(r); }
        void place_cursor(const hosts::CursorPlace& c) override { inner.place_cursor(c); }
        void flush() override { inner.flush(); }
        void bell() override {}
    } arriving(fake);
    // A core of its own, since the fixture's is bound to fake and would not see the delayed key.
    // Nothing is presented beforehand, so the flush that wait_for_input looks for has to come from
    // read_key itself.
    hosts::Core waiting(arriving, 250);
    put(3, 4, 'W', 0x1E);
    EXPECT_EQ(waiting.read_key(), 'k');
    EXPECT_EQ(arriving.waits, 2);
    EXPECT_EQ(fake.text(4).substr(3, 1), "W");
}

// Only the changed run of a row goes out: from its first changed cell to its
// last, a change of colour alone included, the last column included.
TEST_F(CoreTest, OnlyTheChangedRunOfEachRowIsWritten) {
    core.present();
    EXPECT_EQ(fake.clears, 1) << "the first draw is a full one";
    EXPECT_EQ(fake.runs.size(), static_cast<std::size_t>(pc::SCREEN_ROWS));
    // Runs are half open: to is one past the last changed cell. Changes at columns 2 and 60 of row
    // 7 give {7, 2, 61}, so the unchanged cells between them go out too.
    struct Change {
        const char* what;
        std::vector<std::array<int, 4>> cells; // col, row, ch, attr
        std::vector<std::array<int, 3>> runs;  // row, from, to
    };
    // The cases build on one another and their order matters. "A colour alone" puts the same 'a'
    // that the case before it left, so that the attribute is the one thing that differs.
    const Change changes[] = {
        {"one character", {{10, 3, 'a', 0x07}}, {{3, 10, 11}}},
        {"a colour alone", {{10, 3, 'a', 0x1F}}, {{3, 10, 11}}},
        {"the bottom-right corner", {{79, 24, 0xB0, 0x08}}, {{24, 79, 80}}},
        {"a shadow's attributes: a column and the row below",
         {{79, 20, ' ', 0x08}, {79, 21, ' ', 0x08}, {70, 22, ' ', 0x08}, {79, 22, ' ', 0x08}},
         {{20, 79, 80}, {21, 79, 80}, {22, 70, 80}}},
        {"two cells far apart in a row", {{2, 7, 'x', 0x07}, {60, 7, 'y', 0x07}}, {{7, 2, 61}}},
        {"the first column", {{0, 0, 'z', 0x70}}, {{0, 0, 1}}},
    };
    for (const Change& ch : changes) {
        fake.runs.clear();
        for (const auto& c : ch.cells)
            put(c[0], c[1], c[2], c[3]);
        core.present();
        std::vector<std::array<int, 3>> got;
        for (const hosts::Run& r : fake.runs)
            got.push_back({r.row, r.from, r.to});
        // Compares the order as well as the contents: the runs are expected from the top row down.
        EXPECT_EQ(got, ch.runs) << ch.what;
        expect_screen_shows_page(ch.what);
    }
    EXPECT_EQ(fake.clears, 1) << "no change forces a full draw";
}

TEST_F(CoreTest, AModeChangeARepaintAndAResizeDrawEverythingAgain) {
    core.present();
    // make is a plain function pointer, so the lambdas below cannot capture and are given the
    // fixture as an argument.
    struct Step {
        const char* what;
        void (*make)(CoreTest&);
    };
    // The steps share one machine and run in order. Mode 7 stays set through the later ones, which
    // the mono check after the loop depends on, and "the size back" is a change only because the
    // step before it resized.
    const Step steps[] = {
        {"a mode change", [](CoreTest&) { pc::set_video_mode(7); }},
        {"a repaint", [](CoreTest& t) { t.core.repaint(); }},
        {"a resize",
         [](CoreTest& t) {
             t.fake.size = {30, 100};
         }},
        {"the size back",
         [](CoreTest& t) {
             t.fake.size = {25, 80};
         }},
    };
    for (const Step& s : steps) {
        const int clears = fake.clears;
        fake.runs.clear();
        s.make(*this);
        core.present();
        EXPECT_EQ(fake.clears, clears + 1) << s.what;
        // The page's 25 rows are expected at 30 x 100 too: a larger screen does not add runs.
        EXPECT_EQ(fake.runs.size(), static_cast<std::size_t>(pc::SCREEN_ROWS)) << s.what;
        expect_screen_shows_page(s.what);
    }
    ASSERT_FALSE(fake.runs.empty());
    EXPECT_TRUE(fake.runs.back().mono) << "mode 7's cells are drawn as mode 7's";
}

TEST_F(CoreTest, TheCursorAtItsPlaceOnTheRowsShown) {
    struct Case {
        hosts::ScreenSize size;
        int x, y;
        std::uint8_t start;
        bool visible;
        int row;
    };
    const Case cases[] = {
        {{25, 80}, 32, 6, 6, true, 6},
        {{24, 80}, 32, 6, 6, true, 5},
        {{24, 80}, 0, 0, 6, false, -1},
        {{25, 80}, 5, 5, 0x20, false, 5},
        {{20, 60}, 59, 3, 6, true, 3},
        {{20, 60}, 60, 3, 6, false, 3},
        // 60 x 20 shows page rows 0..17, the notice on rows 18 and 19.
        {{20, 60}, 5, 17, 6, true, 17},
        {{20, 60}, 5, 18, 6, false, -1},
        {{20, 60}, 5, 24, 6, false, -1},
    };
    for (const Case& c : cases) {
        fake.size = c.size;
        pc::cursor() = pc::Cursor{c.x, c.y, c.start, 7};
        pc::note_change();
        core.present();
        const std::string what = std::to_string(c.x) + "," + std::to_string(c.y) + " at " +
                                 std::to_string(c.size.cols) + " x " + std::to_string(c.size.rows);
        EXPECT_EQ(fake.cursor.visible, c.visible)
            << what
            << (c.visible ? ": the cursor must show on its row"
                          : ": the cursor must be hidden, its cell is not shown");
        if (c.visible) {
            EXPECT_EQ(fake.cursor.row, c.row) << what;
            EXPECT_EQ(fake.cursor.col, c.x) << what;
            EXPECT_EQ(fake.cursor.lines, 8) << what;
        }
    }
}

TEST_F(CoreTest, TheNoticeOnTheRowsBelowThePage) {
    // At 20 x 60 the notice wraps to two lines, which leaves 18 rows for the page: 0 to 17 show
    // the page, 18 and 19 the notice.
    fake.size = {20, 60};
    for (int c = 0; c < pc::SCREEN_COLS; ++c)
        put(c, 17, 'p', 0x1F);
    core.present();
    EXPECT_EQ(fake.text(17).substr(0, 60), std::string(60, 'p')) << "the last page row shown";
    const std::string first = " This program needs an 80 x 24 terminal (this one is ";
    EXPECT_EQ(fake.text(18).substr(0, 60), first + std::string(60 - first.size(), ' '));
    EXPECT_EQ(fake.text(19).substr(0, 60), " 60 x 20) " + std::string(50, ' '));
    EXPECT_EQ(fake.screen[18][1], 0x70) << "the notice's text stands out";
    // Attributes are at the odd bytes, so this is column 12, just beyond the 10 characters of " 60
    // x 20) ".
    EXPECT_EQ(fake.screen[19][2 * 12 + 1], 0x07) << "the rest of its row is blank";
}

TEST_F(CoreTest, AChildGetsThePageDrawnAndItIsDrawnAgainAfter) {
    core.present();
    // Left undrawn on purpose, so that the 'm' can reach the screen only through before_child.
    put(1, 1, 'm', 0x07);
    core.before_child();
    EXPECT_EQ(fake.text(1)[1], 'm') << "the message before the child is on the screen";
    EXPECT_EQ(fake.lends, 1);
    const int clears = fake.clears;
    core.after_child();
    EXPECT_EQ(fake.takes, 1);
    EXPECT_EQ(fake.clears, clears + 1) << "whatever the child left is drawn over";
}

} // namespace
