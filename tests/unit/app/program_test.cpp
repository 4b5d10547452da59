// The listing and the main loop, driven by key scripts.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "quorvandine.h"
#include <quorvandine/allocation.h>
#include <quorvandine/headless_host.h>
#include <quorvandine/keys.h>
#include <quorvandine/machine.h>

namespace keys = quorvandine::keys;

namespace {

// Rows come back padded with blanks, and the expected texts are written without them.
std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

// Types one equation into the form: a, b, c, then the two bounds.
void equation(headless::HeadlessHost& host, const std::vector<std::string>& values) {
    // Tab is sent after a value shorter than six characters. After a full one such as "100001" the
    // form has already moved on, and a Tab would skip a box.
    for (std::size_t k = 0; k < values.size(); ++k) {
        host.type(values[k]);
        // A full run moves on by itself.
        if (k + 1 < values.size() && values[k].size() < 6) host.key(KEY_TAB);
    }
    // The last value gets Enter instead of Tab, which submits the form.
    host.key(KEY_ENTER);
}

// Runs present() on a range set by hand, without solve(), so the number of lines is free to
// choose. The host comes before the application object because members are destroyed in reverse
// order.
struct Listing {
    headless::HeadlessHost host;
    Quorvandine de;
    std::vector<std::vector<std::string>> pages; // the screen at every key read
    // Keeps the screen as it is when the program asks for the key queued next.
    void keep_page() {
        // The check belongs to the key queued after it, so keep_page() must be called before
        // host.key(). It runs later, inside host.run(), and pages gets its entries in the order of
        // the keys.
        host.check([this] {
            std::vector<std::string> rows;
            for (const auto& r : host.screen())
                rows.push_back(trimmed(r));
            pages.push_back(rows);
        });
    }
    // n pairs x = 1..n, y = 0.
    int list(int n, const std::vector<int>& keys) {
        // A line is x = x1 + t * b_by_d, y = y1 - t * a_by_d. With these values t = 0 gives x = 1,
        // y = 0 and t = n - 1 gives x = n. b must not be zero, or the listing would show "any
        // integer" for y.
        de.b = 1; // y bound to x
        de.x1 = 1;
        de.y1 = 0;
        de.a_by_d = 0;
        de.b_by_d = 1;
        de.lbt = 0;
        // The upper end is exclusive, so n = 0 is an empty listing.
        de.ubt = n;
        for (int k : keys) {
            keep_page();
            host.key(k);
        }
        // present() gives 0 or -1 in these tests, so a 99 left here means that it did not return.
        int result = 99;
        host.run([&] { result = de.present(); });
        return result;
    }
};

TEST(Listing, TheWorkedExample) {
    headless::HeadlessHost host;
    Quorvandine de;
    de.a = 3, de.b = 5, de.c = 7, de.lbx = 0, de.ubx = 20;
    ASSERT_EQ(de.solve(), 0);
    // Queued before the key 'x', so it sees the screen while the closing prompt waits. The solver
    // starts from x = 14, and t from -2 to 1 gives 4, 9, 14 and 19.
    host.check([&] {
        EXPECT_EQ(trimmed(host.row(0)), "");
        EXPECT_EQ(trimmed(host.row(1)), "x = 4, y = -1");
        EXPECT_EQ(trimmed(host.row(2)), "x = 9, y = -4");
        EXPECT_EQ(trimmed(host.row(3)), "x = 14, y = -7");
        EXPECT_EQ(trimmed(host.row(4)), "x = 19, y = -10");
        EXPECT_EQ(trimmed(host.row(5)), "Press Esc to quit, any other key to return");
    });
    host.key('x');
    int result = 99;
    ASSERT_TRUE(host.run([&] { result = de.present(); }));
    EXPECT_EQ(result, 0);
}

TEST(Listing, NegativeStepListsXFalling) {
    headless::HeadlessHost host;
    Quorvandine de;
    // With b = -5 each step of t lowers x by 5: t = -1 gives 14 + 5 = 19 and t = 2 gives 14 - 10 =
    // 4.
    de.a = 3, de.b = -5, de.c = 7, de.lbx = 0, de.ubx = 20;
    ASSERT_EQ(de.solve(), 0);
    host.check([&] {
        EXPECT_EQ(trimmed(host.row(1)), "x = 19, y = 10");
        EXPECT_EQ(trimmed(host.row(4)), "x = 4, y = 1");
    });
    host.key(KEY_ESC);
    int result = 99;
    ASSERT_TRUE(host.run([&] { result = de.present(); }));
    // Esc at the closing prompt returns -1, where another key returns 0.
    EXPECT_EQ(result, -1);
}

TEST(Listing, BZeroShowsAnyY) {
    headless::HeadlessHost host;
    Quorvandine de;
    // 5x = 10 fixes x at 2 and leaves y free, so there is one line and not one per y.
    de.a = 5, de.b = 0, de.c = 10, de.lbx = 0, de.ubx = 4;
    ASSERT_EQ(de.solve(), 0);
    host.check([&] { EXPECT_EQ(trimmed(host.row(1)), "x = 2, y = any integer"); });
    host.key('x');
    ASSERT_TRUE(host.run([&] { de.present(); }));
}

TEST(Listing, NothingInTheRangeShowsOnlyTheClosingPrompt) {
    Listing l;
    EXPECT_EQ(l.list(0, {'x'}), 0);
    // Without pairs the prompt moves up to row 1, where the first pair would stand.
    EXPECT_EQ(l.pages[0][1], "Press Esc to quit, any other key to return");
    EXPECT_EQ(l.pages[0][2], "");
}

// Every page: row 0 blank, pairs on rows 1..23 in order, then the prompt on
// row 24 (a pause) or right after the last pair (the end); nothing scrolls.
TEST(Listing, PagesOf23WithEverySolutionSeenOnce) {
    struct Case {
        int pairs;
        int pauses;
    };
    // The number of pauses is pairs / 23, rounded down. A full page pauses even when nothing
    // follows: 23 pairs give one pause and then a page with just the closing prompt, and 46 give
    // two.
    for (const Case c : {Case{22, 0}, Case{23, 1}, Case{24, 1}, Case{46, 2}, Case{47, 2}}) {
        Listing l;
        std::vector<int> keys(static_cast<std::size_t>(c.pauses), ' ');
        keys.push_back('x');
        ASSERT_EQ(l.list(c.pairs, keys), 0) << c.pairs;
        // The screen at every key read: the pauses, then the closing prompt.
        const std::size_t pages = static_cast<std::size_t>(c.pauses + 1);
        // Guards the indexing of pages below: a listing that asked for fewer keys would leave
        // fewer pages.
        ASSERT_GE(l.pages.size(), pages) << c.pairs;
        // Carries on across the pages, so a pair left out or repeated at a page break shows as a
        // wrong number on the next page.
        int next = 1;
        for (std::size_t p = 0; p < pages; ++p) {
            const auto& page = l.pages[p];
            EXPECT_EQ(page[0], "") << c.pairs << " pairs, page " << p;
            int row = 1;
            // Stops at row 24 or after the last pair. Either way row is then where the prompt has
            // to be.
            for (; row <= 23 && next <= c.pairs; ++row, ++next)
                EXPECT_EQ(page[static_cast<std::size_t>(row)],
                          "x = " + std::to_string(next) + ", y = 0")
                    << c.pairs << " pairs, page " << p << ", row " << row;
            const bool pause = p + 1 < pages;
            if (pause) {
                EXPECT_EQ(row, 24) << c.pairs << " pairs: a pause after a full page";
            }
            EXPECT_EQ(page[static_cast<std::size_t>(row)],
                      pause ? "Press any key to continue, or Esc to quit"
                            : "Press Esc to quit, any other key to return")
                << c.pairs << " pairs, page " << p;
            // The rows below the prompt show that the page was cleared. With 24 pairs the second
            // page has a pair on row 1 and the prompt on row 2, and anything left from the first
            // page would show from row 3 on.
            for (std::size_t r = static_cast<std::size_t>(row) + 1; r < page.size(); ++r)
                EXPECT_EQ(page[r], "") << c.pairs << " pairs, page " << p << ", row " << r;
        }
        EXPECT_EQ(next, c.pairs + 1) << c.pairs << ": every pair on a page";
    }
}

TEST(Listing, EscAtAPauseAndTheClosingPromptKeys) {
    struct Case {
        int pairs;
        std::vector<int> keys;
        int result;
    };
    // Thirty pairs stop at a pause after 23, and three go straight to the closing prompt. Esc
    // gives -1 at both. An arrow key counts as any other key.
    const Case cases[] = {
        {30, {KEY_ESC}, -1}, {3, {KEY_ESC}, -1},       {3, {KEY_ENTER}, 0},
        {3, {'q'}, 0},       {3, {KEY_LEFT_ARROW}, 0},
    };
    for (const Case& c : cases) {
        Listing l;
        EXPECT_EQ(l.list(c.pairs, c.keys), c.result);
    }
    Listing l;
    l.list(30, {KEY_ESC});
    EXPECT_EQ(l.pages.back()[24], "Press any key to continue, or Esc to quit")
        << "Esc at a pause: no clearing, no closing prompt";
}

// Runs the whole main loop from a key script. The application object lives inside run(), so its
// window is gone again when run() returns. The result is true when the program ended by itself and
// false when it still wanted a key after the script was used up.
struct Program {
    headless::HeadlessHost host;
    std::string row(int r) const { return trimmed(host.row(r)); }
    bool run() {
        return host.run([] {
            Quorvandine de;
            de.de_main();
        });
    }
    // Queues a check that the form is back with blank boxes and the cursor in the first one. The
    // text is copied into the check, which runs long after the caller's string is gone.
    void expect_empty_form(const std::string& what) {
        host.check([this, what] {
            EXPECT_EQ(host.text(32, 6, 26), "______x + ______y = ______") << what;
            EXPECT_EQ(host.text(32, 7, 19), "______ < x < ______") << what;
            EXPECT_EQ(pc::cursor().x, 32) << what;
            EXPECT_EQ(pc::cursor().y, 6) << what;
        });
    }
};

TEST(MainLoop, EscThenNoBringsTheFormBackEmptied) {
    Program p;
    p.host.type("12").key(KEY_ESC);
    p.host.check(
        [&] { EXPECT_EQ(p.host.text(21, 23, 36), " Do you realy want to quit... (Y/N) "); });
    p.host.key('n');
    p.expect_empty_form("after N");
    // A capital Y is accepted here, and the other tests send a small one.
    p.host.key(KEY_ESC).key('Y');
    EXPECT_TRUE(p.run());
    EXPECT_EQ(p.row(6), "") << "the screen under the form is restored";
}

TEST(MainLoop, ErrorMessages) {
    struct Case {
        std::vector<std::string> values;
        const char* message;
    };
    const Case cases[] = {
        {{"0", "0", "5", "0", "1"}, "Sorry 0x + 0y = 5  does not have any solutions"},
        {{"0", "0", "-7", "0", "1"}, "Sorry 0x + 0y = -7  does not have any solutions"},
        {{"4", "6", "7", "0", "1"}, "7 is indivisible by gcd(4,6), no solution exist"},
        {{"4", "6", "100001", "0", "1"}, "100001 is indivisible by gcd(4,6), no solution exist"},
        {{"-4", "6", "-99999", "0", "1"}, "-99999 is indivisible by gcd(-4,6), no solution exist"},
    };
    for (const Case& c : cases) {
        Program p;
        equation(p.host, c.values);
        // The message is centred in 80 columns inside a frame two wider than itself. For the 47
        // characters of "7 is indivisible by gcd(4,6), no solution exist" the frame starts at
        // column 16, the text at 17 and the title "Error" at 16 + 44 / 2 = 38.
        const int len = static_cast<int>(std::strlen(c.message));
        p.host.check([&] {
            EXPECT_EQ(p.host.text((80 - len) / 2 + 1, 22, len), c.message);
            EXPECT_EQ(p.host.text((80 - len) / 2 + (len + 2 - 5) / 2, 21, 5), "Error");
        });
        p.host.key('x');
        p.expect_empty_form(c.message);
        // False is the expected end: the script stops at the empty form, which goes on waiting.
        EXPECT_FALSE(p.run());
    }
}

TEST(MainLoop, ListingThenAnyKeyReturnsToTheForm) {
    Program p;
    equation(p.host, {"3", "5", "7", "0", "20"});
    p.host.check([&] {
        EXPECT_EQ(p.row(1), "x = 4, y = -1");
        EXPECT_EQ(p.row(4), "x = 19, y = -10");
    });
    // A key without a character counts as any key at the closing prompt too.
    p.host.key(KEY_RIGHT_ARROW);
    p.expect_empty_form("after the listing");
    p.host.key(KEY_ESC).key('y');
    EXPECT_TRUE(p.run());
    // Closing the form puts back what was under it, which is now the listing and not the blank
    // screen of the start.
    EXPECT_EQ(p.row(4), "x = 19, y = -10") << "the listing stays on the screen";
}

// 0x + 0y = 0: every x strictly between the bounds, paged as any listing;
// with no integer between them only the closing prompt.
TEST(MainLoop, ZeroZeroZeroListsEveryXWithAnyY) {
    Program p;
    equation(p.host, {"0", "0", "0", "-30", "30"});
    struct Page {
        int first, last;
        const char* prompt;
    };
    // The 59 integers from -29 to 29 fill two pages of 23 and leave 13, so the last prompt is on
    // row 14.
    const Page pages[] = {{-29, -7, "Press any key to continue, or Esc to quit"},
                          {-6, 16, "Press any key to continue, or Esc to quit"},
                          {17, 29, "Press Esc to quit, any other key to return"}};
    for (const Page& pg : pages) {
        p.host.check([&p, pg] {
            int row = 1;
            for (int x = pg.first; x <= pg.last; ++x, ++row)
                EXPECT_EQ(p.row(row), "x = " + std::to_string(x) + ", y = any integer")
                    << "the page from " << pg.first << ", row " << row;
            EXPECT_EQ(p.row(row), pg.prompt) << "the page from " << pg.first;
            EXPECT_EQ(p.row(row + 1), "") << "the page from " << pg.first;
        });
        // The same key answers both pauses and then the closing prompt, which leads back to the
        // form.
        p.host.key(' ');
    }
    p.expect_empty_form("after the listing");
    // No integer lies strictly between 3 and 4. This second equation also shows that the form
    // still works after a listing.
    equation(p.host, {"0", "0", "0", "3", "4"});
    p.host.check([&] {
        EXPECT_EQ(p.row(1), "Press Esc to quit, any other key to return");
        EXPECT_EQ(p.row(2), "");
    });
    p.host.key(KEY_ESC).key('y');
    EXPECT_TRUE(p.run());
}

TEST(MainLoop, EscInTheListingAsksWhetherToQuit) {
    Program p;
    equation(p.host, {"3", "5", "7", "0", "20"});
    p.host.key(KEY_ESC);
    p.host.check(
        [&] { EXPECT_EQ(p.host.text(21, 23, 36), " Do you realy want to quit... (Y/N) "); });
    // Esc at the question counts as a No, so pressing it twice in the listing does not end the
    // program.
    p.host.key(KEY_ESC);
    p.expect_empty_form("after Esc at the question");
    EXPECT_FALSE(p.run());
}

TEST(MainLoop, FirstPositionsOnly) {
    Program p;
    // Fills the first position of A and of the lower bound and leaves the other three boxes blank.
    // The expected screen is that of 3x + 0y = 0 between 1 and 0: its x = 0 is a bound, so no line
    // is listed.
    p.host.type("3").key(KEY_TAB).key(KEY_TAB).key(KEY_TAB).type("1").key(KEY_ENTER);
    p.host.check([&] { EXPECT_EQ(p.row(1), "Press Esc to quit, any other key to return"); });
    EXPECT_FALSE(p.run());
}

TEST(MainLoop, TextThatIsNotANumber) {
    headless::HeadlessHost host;
    Quorvandine de;
    // Digits at the start of a box count up to the first other character, so "12ab" is 12. A box
    // that starts with a letter gives 0 and no error.
    equation(host, {"12ab", "ab12", "-7", "x", "5"});
    int result = 99;
    ASSERT_TRUE(host.run([&] { result = de.get_de(); }));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(de.a, 12);
    EXPECT_EQ(de.b, 0);
    EXPECT_EQ(de.c, -7);
    EXPECT_EQ(de.lbx, 0);
    EXPECT_EQ(de.ubx, 5);
}

TEST(MainLoop, NothingAccumulatesFromOneEquationToTheNext) {
    Program p;
    for (int k = 0; k < 50; ++k) {
        equation(p.host, {"3", "5", "7", "0", "20"});
        p.host.key('x');
    }
    EXPECT_FALSE(p.run()); // the leak checker of the sanitizer build looks at this
}

TEST(StartUpDeathTest, NoMemoryForTheBannerOrTheForm) {
    // The statement runs in a child process, as it ends in an exit. The text is matched against
    // standard error, so the screen has to be echoed there at exit. Allocations are made to fail
    // after the host is set up, so that the program's own request is the one refused.
    EXPECT_EXIT(
        {
            headless::HeadlessHost host;
            headless::echo_screen_at_exit();
            pc::fail_allocations_after(0);
            hello();
        },
        ::testing::ExitedWithCode(1), "Out of memory");
    // Here the constructor itself exits, before any member function is called.
    EXPECT_EXIT(
        {
            headless::HeadlessHost host;
            headless::echo_screen_at_exit();
            pc::fail_allocations_after(0);
            Quorvandine de;
        },
        ::testing::ExitedWithCode(1), "Error setting up data entry");
}

TEST(Banner, TwentyLinesInTheWindow) {
    headless::HeadlessHost host;
    host.check([&] {
        // 0xDA and 0xD9 are the top left and bottom right corners of a single frame in code page
        // 437. Finding both, and the text of row 4 still in place, means the lines fitted without
        // scrolling.
        EXPECT_EQ(host.ch(1, 1), 0xDA);
        EXPECT_EQ(host.ch(75, 23), 0xD9);
        EXPECT_EQ(host.text(2, 21, 26), "Press any key.............");
        EXPECT_NE(host.text(2, 4, 60).find("Solves"), std::string::npos) << "no scrolling";
    });
    host.key('x');
    ASSERT_TRUE(host.run([] { hello(); }));
    EXPECT_EQ(trimmed(host.row(1)), "") << "the blank screen comes back";
}

} // namespace
