// The pager example on the headless host: paging keys, the find prompt, the
// line-number prompt and quitting.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <quorvandine/headless_host.h>
#include <quorvandine/keys.h>

#include "pager.h"

namespace keys = quorvandine::keys;

namespace {

// Tests the pager's line and search functions directly, then its screen through scripted sessions.
// Keys and checks are lined up on a host first and take effect when host.run starts pager::run, so
// a check sees the screen as the keys before it left it. Position is judged by top_line, which
// reads the number off the first row shown. Each script ends by leaving the pager, so that run can
// return.
TEST(Pager, Lines) {
    EXPECT_EQ(pager::line_text(1).substr(0, 5), "  1  ");
    EXPECT_NE(pager::line_text(25).find("milestone"), std::string::npos);
    EXPECT_EQ(pager::find_after(1, "milestone"), 25);
    EXPECT_EQ(pager::find_after(25, "milestone"), 50);
    EXPECT_EQ(pager::find_after(200, "milestone"), 25) << "wraps round";
    EXPECT_EQ(pager::find_after(1, "no such text"), 0);
}

// The first line number shown, from the window's first inside row.
int top_line(const headless::HeadlessHost& host) {
    // The number is right-aligned in three columns, as in "  1  "; stoi skips the leading blanks
    // and throws if no digit follows, which is the case if the window is not on the screen.
    return std::stoi(host.text(1, 2, 3));
}

TEST(Pager, KeysMoveThroughTheLines) {
    struct Case {
        std::initializer_list<int> keys;
        int top;
        const char* what;
    };
    const Case cases[] = {
        {{}, 1, "opens on line 1"},
        {{keys::DOWN, keys::DOWN}, 3, "Down twice"},
        {{keys::UP}, 1, "Up at the top stays"},
        {{keys::PGDN, keys::PGDN}, 41, "PgDn twice"},
        {{keys::PGDN, keys::PGUP}, 1, "PgDn, PgUp"},
        {{keys::END}, 181, "End shows the last page"},
        {{keys::END, keys::PGDN, keys::DOWN}, 181, "nothing after the end"},
        {{keys::END, keys::HOME}, 1, "Home"},
    };
    for (const Case& c : cases) {
        // A new host for each row, so neither keys nor screen carry over from the row before.
        headless::HeadlessHost host;
        host.keys(c.keys);
        host.check([&] {
            EXPECT_EQ(top_line(host), c.top) << c.what;
            char title[16];
            std::snprintf(title, sizeof title, " Lines %3d-", c.top);
            EXPECT_NE(host.row(1).find(title), std::string::npos) << c.what << ": " << host.row(1);
        });
        // Esc raises the quit question and y confirms it; without them the pager would go on
        // waiting for keys.
        host.key(keys::ESC).key('y');
        int status = -1;
        EXPECT_TRUE(host.run([&] { status = pager::run(); })) << c.what;
        EXPECT_EQ(status, 0) << c.what;
    }
}

TEST(Pager, FindAndGoToLine) {
    headless::HeadlessHost host;
    host.key('f');
    host.check([&] { EXPECT_NE(host.row(22).find(" Find "), std::string::npos) << host.row(22); });
    host.type("milestone").key(keys::ENTER);
    host.check([&] { EXPECT_EQ(top_line(host), 25); });
    host.key('/');
    host.check(
        [&] { EXPECT_EQ(host.text(11, 23, 9), "milestone") << "the last text is the default"; });
    // Enter alone takes the offered text, and the search starts after the top line, so it moves
    // from 25 to 50 and does not find 25 again.
    host.key(keys::ENTER);
    host.check([&] { EXPECT_EQ(top_line(host), 50) << "the next one"; });
    host.key('g');
    host.check([&] {
        EXPECT_NE(host.row(22).find(" Go to line "), std::string::npos) << host.row(22);
        EXPECT_EQ(host.text(38, 23, 2), "50") << "the field, centred, holds the top line";
    });
    // The first digit typed replaces the 50 in the field; were it appended, the number would be
    // 50123.
    host.type("123").key(keys::ENTER);
    host.check([&] {
        EXPECT_EQ(top_line(host), 123);
        EXPECT_EQ(host.row(23).find("Go to line"), std::string::npos) << "the prompt has gone";
    });
    host.key('f').type("no such text").key(keys::ENTER);
    host.check([&] { EXPECT_NE(host.row(22).find("No line holds that text"), std::string::npos); });
    host.key(' ');
    host.check([&] { EXPECT_EQ(top_line(host), 123) << "stays where it was"; });
    // Esc then n declines to quit, and G opens the number prompt just as g does, so the second Esc
    // closes that prompt and raises no quit question.
    host.key(keys::ESC).key('n').key('G').key(keys::ESC);
    host.check([&] { EXPECT_EQ(top_line(host), 123) << "Esc in the number input moves nothing"; });
    host.key(keys::ESC).key('y');
    int status = -1;
    EXPECT_TRUE(host.run([&] { status = pager::run(); }));
    EXPECT_EQ(status, 0);
}

} // namespace
