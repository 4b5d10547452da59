// The pick list: its keys, its paging, its window, its refusals.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "refusals.h"
#include <quorvandine/allocation.h>
#include <quorvandine/headless_host.h>
#include <quorvandine/keys.h>
#include <quorvandine/wndutil.h>

namespace keys = quorvandine::keys;
using quorvandine::pick_list;

namespace {

// Items named "item 0", "item 1", ... and the table pointing into them.
struct Items {
    // Owns the characters that the table points to, so a copied Items would still point into the
    // names of the one it was copied from.
    std::vector<std::string> names;
    std::vector<const char*> table;
    explicit Items(int n) {
        for (int k = 0; k < n; ++k)
            names.push_back("item " + std::to_string(k));
        // A second loop, because the names must all be in place first: a growing vector moves its
        // strings, and a short string may keep its characters inside itself, so pointers taken
        // earlier could dangle.
        for (const std::string& s : names)
            table.push_back(s.c_str());
    }
    int count() const { return static_cast<int>(table.size()); }
};

// Runs the list on a patterned screen; the index it returned, or -2 when
// the keys ran out first. The screen must come back as it was.
int pick(headless::HeadlessHost& host, const Items& items, int height,
         const std::vector<int>& keys) {
    host.fill_pattern();
    const auto before = host.snapshot();
    // These keys go behind whatever the caller has already queued, so the caller's own keys and
    // checks come first.
    for (int k : keys)
        host.key(k);
    // The list itself returns -1 for Esc and for an empty list, so the marker for "never returned"
    // has to be another value.
    int got = -2;
    host.run([&] { got = pick_list(" Pick ", items.table.data(), items.count(), height); });
    EXPECT_EQ(host.snapshot(), before) << "the screen under the list came back";
    return got;
}

TEST(PickList, Keys) {
    struct Case {
        const char* what;
        std::vector<int> keys;
        // Indexes count from 0, so the last of 30 items is 29. A page is five: PgUp from the end
        // gives 29 - 5 = 24, and PgUp from item 1 is held at 0.
        int want;
    };
    // 30 items, 5 rows in sight.
    const Case cases[] = {
        {"Enter takes the first", {KEY_ENTER}, 0},
        {"Down twice", {keys::DOWN, keys::DOWN, KEY_ENTER}, 2},
        {"Up at the top stays", {keys::UP, KEY_ENTER}, 0},
        {"End", {keys::END, KEY_ENTER}, 29},
        {"Down at the end stays", {keys::END, keys::DOWN, KEY_ENTER}, 29},
        {"Up from the end", {keys::END, keys::UP, KEY_ENTER}, 28},
        {"PgDn moves a window's rows", {keys::PGDN, KEY_ENTER}, 5},
        {"PgDn twice", {keys::PGDN, keys::PGDN, KEY_ENTER}, 10},
        {"PgDn at the end stays on the last", {keys::END, keys::PGDN, KEY_ENTER}, 29},
        {"PgUp from the end", {keys::END, keys::PGUP, KEY_ENTER}, 24},
        {"PgUp near the top goes to the first", {keys::DOWN, keys::PGUP, KEY_ENTER}, 0},
        {"Home", {keys::PGDN, keys::DOWN, keys::HOME, KEY_ENTER}, 0},
        {"other keys are ignored", {'x', keys::F1, KEY_TAB, keys::LEFT, keys::DOWN, KEY_ENTER}, 1},
        {"Esc", {keys::DOWN, KEY_ESC}, -1},
    };
    const Items items(30);
    for (const Case& c : cases) {
        headless::HeadlessHost host;
        // A height of 7 includes the two frame rows, which leaves the five rows the cases count
        // on. A fresh host for each case keeps one script from running into the next.
        EXPECT_EQ(pick(host, items, 7, c.keys), c.want) << c.what;
    }
}

// What the window shows on its five rows (from the top item) and which row
// is highlighted, after the keys.
TEST(PickList, PagesToKeepTheHighlightInSight) {
    struct Case {
        const char* what;
        std::vector<int> keys;
        int top, highlighted_row;
    };
    const Case cases[] = {
        {"at the start", {}, 0, 0},
        {"Down to the last row", {keys::DOWN, keys::DOWN, keys::DOWN, keys::DOWN}, 0, 4},
        {"Down past it scrolls by one",
         {keys::DOWN, keys::DOWN, keys::DOWN, keys::DOWN, keys::DOWN},
         1,
         4},
        {"PgDn turns a page", {keys::PGDN}, 5, 0},
        {"End shows the last page", {keys::END}, 25, 4},
        {"Up from the last page's top scrolls back by one",
         {keys::END, keys::UP, keys::UP, keys::UP, keys::UP, keys::UP},
         24,
         0},
        {"PgUp from the last page turns a page back", {keys::END, keys::PGUP}, 20, 4},
        {"PgUp from the last page's top turns a page back",
         {keys::END, keys::UP, keys::UP, keys::UP, keys::UP, keys::PGUP},
         20,
         0},
        {"PgDn then PgUp shows the first page again", {keys::PGDN, keys::PGUP}, 0, 0},
    };
    const Items items(30);
    for (const Case& c : cases) {
        headless::HeadlessHost host;
        for (int k : c.keys)
            host.key(k);
        // 30 items in a window 7 high: 11 columns ("item 29" and a blank
        // either side, the frame), centred: columns 34..44, rows 9..15.
        host.check([&] {
            for (int r = 0; r < 5; ++r) {
                const std::string want = " item " + std::to_string(c.top + r);
                EXPECT_EQ(host.text(35, 10 + r, static_cast<int>(want.size()) + 1), want + " ")
                    << c.what << ", row " << r;
                EXPECT_EQ(host.attr(35, 10 + r), r == c.highlighted_row ? 0x70 : 0x07)
                    << c.what << ", row " << r;
                EXPECT_EQ(host.attr(43, 10 + r), r == c.highlighted_row ? 0x70 : 0x07)
                    << c.what << ": the highlight spans the row";
            }
            int x = 0, y = 0;
            get_xy(&x, &y);
            EXPECT_EQ(y, 10 + c.highlighted_row) << c.what << ": the cursor on the highlight";
        });
        EXPECT_EQ(pick(host, items, 7, {KEY_ENTER}), c.top + c.highlighted_row) << c.what;
    }
}

// A list reopened after acting on an item starts where it was: the
// highlight on `start`, on the page that paging from the top shows it on.
TEST(PickList, StartsWhereTheCallerSays) {
    struct Case {
        int start;
        std::vector<int> keys;
        int top, highlighted_row, want;
    };
    const Case cases[] = {
        {12, {KEY_ENTER}, 10, 2, 12},
        {12, {keys::DOWN, KEY_ENTER}, 10, 2, 13}, // the keys go on from there
        {12, {keys::PGUP, KEY_ENTER}, 10, 2, 7},  // a page back
        {27, {KEY_ENTER}, 25, 2, 27},             // the last page is the last five
        {99, {KEY_ENTER}, 25, 4, 29},             // held to the list
        {-3, {KEY_ENTER}, 0, 0, 0},
    };
    const Items items(30);
    for (const Case& c : cases) {
        headless::HeadlessHost host;
        host.check([&] {
            const std::string want = " item " + std::to_string(c.top + c.highlighted_row);
            EXPECT_EQ(host.text(35, 10 + c.highlighted_row, static_cast<int>(want.size())), want)
                << "start " << c.start << ": the row the highlight is on";
            EXPECT_EQ(host.attr(35, 10 + c.highlighted_row), 0x70)
                << "start " << c.start << ": highlighted";
            const std::string top = " item " + std::to_string(c.top) + " ";
            EXPECT_EQ(host.text(35, 10, static_cast<int>(top.size())), top)
                << "start " << c.start << ": the window's top item";
        });
        for (int k : c.keys)
            host.key(k);
        int got = -2;
        host.run([&] { got = pick_list(" Pick ", items.table.data(), items.count(), 7, c.start); });
        EXPECT_EQ(got, c.want) << "start " << c.start;
    }
}

TEST(PickList, TheWindow) {
    headless::HeadlessHost host;
    // Three items in five rows leave the lower two rows without an item.
    const Items items(3);
    host.check([&] {
        // " Pick " is 6 wide, "item 2" with its blanks 8: with the frame 10
        // columns, centred: 35..44, and rows 9..15.
        EXPECT_EQ(host.ch(35, 9), 0xDA);
        EXPECT_EQ(host.ch(44, 15), 0xD9);
        // The title is centred in the window: 35 + (10 - 6) / 2 = 37.
        EXPECT_EQ(host.text(37, 9, 6), " Pick ");
        EXPECT_EQ(host.text(36, 12, 8), " item 2 ");
        EXPECT_EQ(host.text(36, 13, 8), std::string(8, ' ')) << "rows below the last item blank";
        // Rows without an item keep the normal attribute.
        EXPECT_EQ(host.attr(36, 13), 0x07);
    });
    EXPECT_EQ(pick(host, items, 7, {KEY_ENTER}), 0);
}

TEST(PickList, ALongItemIsCutToTheScreen) {
    headless::HeadlessHost host;
    const std::string long_item(100, 'w');
    const char* table[] = {long_item.c_str(), "short"};
    host.check([&] {
        EXPECT_EQ(host.ch(0, 11), 0xB3);
        // With its two blanks the item would need 102 columns, but the frame leaves 78: the
        // leading blank and 77 letters fit, and the rest is cut along with the trailing blank.
        EXPECT_EQ(host.text(1, 11, 78), " " + std::string(77, 'w'));
        EXPECT_EQ(host.ch(79, 11), 0xB3) << "the frame stays";
    });
    host.key(keys::DOWN).key(KEY_ENTER);
    int got = -2;
    // No title is given here, and a null one is accepted. The cut concerns only what is shown; the
    // index returned is still the item's place in the table.
    EXPECT_TRUE(host.run([&] { got = pick_list(nullptr, table, 2, 4); }));
    EXPECT_EQ(got, 1);
}

TEST(PickList, LongerThanTheScreen) {
    headless::HeadlessHost host;
    const Items items(100);
    host.check([&] {
        EXPECT_EQ(host.ch(34, 0), 0xDA) << "a height of 40 is held to the screen's 25";
        EXPECT_EQ(host.ch(34, 24), 0xC0);
        EXPECT_EQ(host.text(35, 1, 7), " item 0");
        // 25 rows less the frame leave 23 for items, so the first page runs from item 0 to item
        // 22.
        EXPECT_EQ(host.text(35, 23, 8), " item 22");
    });
    // The script goes on in order: each check sees the screen after the key queued just before it.
    // PgDn moves by the 23 rows in sight, which puts item 23 at the top.
    host.key(keys::PGDN).check([&] {
        EXPECT_EQ(host.text(35, 1, 8), " item 23");
        EXPECT_EQ(host.attr(35, 1), 0x70);
    });
    host.key(keys::END).check([&] {
        // The last page ends with item 99 on the bottom inside row and does not run on into blank
        // rows.
        EXPECT_EQ(host.text(35, 23, 8), " item 99");
        EXPECT_EQ(host.attr(35, 23), 0x70);
    });
    EXPECT_EQ(pick(host, items, 40, {KEY_ENTER}), 99);
}

TEST(PickList, AnEmptyListGivesMinusOne) {
    for (int end : {KEY_ENTER, KEY_ESC}) {
        headless::HeadlessHost host;
        const Items none(0);
        host.check([&] {
            // Without items the title alone sets the width: 6 and the frame make 8 columns from
            // column 36, with the title one column further in.
            EXPECT_EQ(host.text(37, 10, 6), " Pick ") << "the window is shown";
            EXPECT_EQ(host.attr(38, 12), 0x07) << "no highlight";
        });
        // The moving keys must find nothing to move to, and Enter then gives the same -1 as Esc,
        // since there is no item to take.
        EXPECT_EQ(pick(host, none, 5, {keys::DOWN, keys::END, keys::PGDN, keys::UP, end}), -1)
            << end;
    }
    headless::HeadlessHost host;
    host.key(KEY_ENTER);
    int got = -2;
    // A null table is accepted with a count of 0; with a count of 2 it is refused, as the last
    // test here shows.
    EXPECT_TRUE(host.run([&] { got = pick_list(nullptr, nullptr, 0, 5); }));
    EXPECT_EQ(got, -1) << "no table for no items";
}

TEST(PickListDeathTest, NoMemory) {
    EXPECT_EXIT(
        {
            headless::HeadlessHost host;
            headless::echo_screen_at_exit();
            const Items items(3);
            pc::fail_allocations_after(0);
            pick_list("x", items.table.data(), items.count(), 5);
        },
        ::testing::ExitedWithCode(1), "Out of memory");
}

} // namespace

TEST(PickListDeathTest, NullTablesAreRefusedByName) {
    const Refusal cases[] = {
        {[] { pick_list("x", nullptr, 2, 5); },
         "quorvandine::pick_list: the items are a null pointer"},
        {[] {
             // The null stands second, so the refusal has to come from looking beyond the first
             // item.
             const char* table[] = {"a", nullptr};
             pick_list("x", table, 2, 5);
         },
         "quorvandine::pick_list: an item is a null pointer"},
    };
    expect_refused(cases);
}
