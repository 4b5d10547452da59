// The error message, the quit question and the farewell confirmation.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <string>
#include <vector>

#include "refusals.h"
#include <quorvandine/allocation.h>
#include <quorvandine/headless_host.h>
#include <quorvandine/keys.h>
#include <quorvandine/machine.h>
#include <quorvandine/wndutil.h>

namespace keys = quorvandine::keys;

namespace {

// Drives the blocking dialogs with a script queued before the call: a check looks at the window
// while the dialog waits, a key answers it, and the result of run tells whether the dialog
// returned before the script ran out. The checks are queued ahead of the closing key so that they
// see the window while it is still up. Several tests also compare the screen before and after, to
// show that what the window covered came back. Endings of the process run as death tests, where
// the screen is echoed at exit so that its text can be matched.
TEST(ErrWind, FiveCharactersAndAnyKeyCloses) {
    for (int key : {int{'x'}, KEY_ESC, KEY_LEFT_ARROW, KEY_ENTER}) {
        headless::HeadlessHost host;
        // A patterned screen shows up a window that is not fully undone; on a blank one a missed
        // cell could go unnoticed.
        host.fill_pattern();
        const auto before = host.snapshot();
        host.check([&] {
            // Column 37 is (80 - 5) / 2, reckoned from the message without its frame; with two
            // frame columns the window ends at 37 + 7 - 1 = 43.
            EXPECT_EQ(host.ch(37, 21), 0xDA);
            EXPECT_EQ(host.ch(43, 21), 0xBF) << "7 columns wide";
            EXPECT_EQ(host.text(38, 22, 5), "Boom!");
            EXPECT_EQ(host.text(38, 21, 5), "Error");
            EXPECT_EQ(host.ch(37, 23), 0xC0);
        });
        host.key(key);
        EXPECT_TRUE(host.run([] { errwind("Boom!"); })) << key;
        EXPECT_EQ(host.snapshot(), before) << key;
    }
}

TEST(ErrWind, MessageLengths) {
    struct Case {
        int len;
        int left;
        // A two-character message makes a window four columns wide, too narrow for the five
        // letters of "Error".
        bool title;
        std::string visible;
    };
    const Case cases[] = {
        {2, 39, false, "ab"},
        {78, 0, true, std::string("ab") + std::string(76, 'x')},
        {79, 0, true, "y"}, // the 79th wraps and the one-row inside scrolls
    };
    for (const Case& c : cases) {
        headless::HeadlessHost host;
        std::string msg =
            c.len == 2 ? "ab" : "ab" + std::string(static_cast<std::size_t>(c.len - 3), 'x') + "y";
        // The line above would give 78 characters ending in y; here the message must equal the
        // visible text, which ends in x.
        if (c.len == 78) msg = c.visible;
        host.check([&] {
            EXPECT_EQ(host.ch(c.left, 21), 0xDA) << c.len;
            // The frame adds two columns, held to the screen: 2 gives 4, while 78 and 79 both give
            // 80.
            const int w = std::min(c.len + 2, 80);
            EXPECT_EQ(host.text(c.left + (w - 5) / 2, 21, 5) == "Error", c.title) << c.len;
            EXPECT_EQ(host.text(c.left + 1, 22, static_cast<int>(c.visible.size())), c.visible)
                << c.len;
        });
        host.key('x');
        EXPECT_TRUE(host.run([&] { errwind(msg.c_str()); }));
    }
}

TEST(WantsToQuit, Answers) {
    struct Case {
        std::vector<int> keys;
        int want;
    };
    const Case cases[] = {
        {{'y'}, 1}, {{'Y'}, 1},     {{'n'}, 0},
        {{'N'}, 0}, {{KEY_ESC}, 0}, {{KEY_ENTER, 'q', KEY_RIGHT_ARROW, '1', 'Y'}, 1},
    };
    for (const Case& c : cases) {
        headless::HeadlessHost host;
        host.fill_pattern();
        const auto before = host.snapshot();
        host.check([&] {
            EXPECT_EQ(host.text(21, 23, 36), " Do you realy want to quit... (Y/N) ");
            // The two corners make a window of 40 columns by 3 rows, with 20 columns free on
            // either side.
            EXPECT_EQ(host.ch(20, 22), 0xDA);
            EXPECT_EQ(host.ch(59, 24), 0xD9);
        });
        for (int k : c.keys)
            host.key(k);
        // Neither answer is -1, so a run that stops without an answer cannot pass for a no.
        int got = -1;
        EXPECT_TRUE(host.run([&] { got = wants_to_quit(); }));
        EXPECT_EQ(got, c.want);
        EXPECT_EQ(host.snapshot(), before);
    }
}

TEST(WantsToQuit, OtherKeysDoNotEndTheWait) {
    headless::HeadlessHost host;
    host.keys({KEY_ENTER, 'q', KEY_RIGHT_ARROW});
    // False means the script was used up with the question still waiting.
    EXPECT_FALSE(host.run([] { wants_to_quit(); }));
}

TEST(ExitPro, NoOrEscLeavesTheScreenAsBefore) {
    for (int key : {int{'n'}, int{'N'}, KEY_ESC}) {
        headless::HeadlessHost host;
        host.fill_pattern();
        const auto before = host.snapshot();
        host.check([&] {
            EXPECT_EQ(host.text(37, 11, 8), "Good bye");
            // The high four bits are the background, 1 for blue, and the low four the foreground,
            // 2 for green.
            EXPECT_EQ(host.attr(37, 11), 0x12);
            EXPECT_EQ(host.attr(36, 10), 0x12) << "frame in green on blue";
            EXPECT_EQ(host.ch(36, 10), 0xDA);
        });
        host.key(key);
        EXPECT_TRUE(host.run([] { exitpro("Good bye"); }));
        EXPECT_EQ(host.snapshot(), before);
    }
}

TEST(DialogsDeathTest, ExitProYesEndsWithTheWindowShown) {
    EXPECT_EXIT(
        {
            headless::HeadlessHost host;
            headless::echo_screen_at_exit();
            host.key('y');
            host.run([] { exitpro("Good bye"); });
        },
        ::testing::ExitedWithCode(0), "Good bye");
}

TEST(DialogsDeathTest, OutOfMemory) {
    EXPECT_EXIT(
        {
            headless::HeadlessHost host;
            headless::echo_screen_at_exit();
            pc::fail_allocations_after(0);
            errwind("x");
        },
        ::testing::ExitedWithCode(1), "Out of memory");
    // Unlike exitpro below, which must end by SIGABRT, the question ends with the ordinary exit
    // status 1.
    EXPECT_EXIT(
        {
            headless::HeadlessHost host;
            headless::echo_screen_at_exit();
            pc::fail_allocations_after(0);
            wants_to_quit();
        },
        ::testing::ExitedWithCode(1), "Out of memory");
    EXPECT_EXIT(
        {
            headless::HeadlessHost host;
            headless::echo_screen_at_exit();
            pc::fail_allocations_after(0);
            exitpro("x");
        },
        ::testing::KilledBySignal(SIGABRT), "Out of memory");
}

} // namespace

// A null where a text is required ends the program with the call's name,
// not a crash somewhere inside it.
TEST(DialogsDeathTest, NullMessagesAreRefusedByName) {
    const Refusal cases[] = {
        {[] { errwind(nullptr); }, "errwind: the message is a null pointer"},
        {[] { exitpro(nullptr); }, "exitpro: the message is a null pointer"},
        {[] {
             txtwnd w;
             // The window has to exist first, so that the null default text is what gets refused.
             w.establish_window(10, 5, 20, 3);
             w.get("Name", 10, nullptr);
         },
         "txtwnd::get: the default text is a null pointer"},
    };
    expect_refused(cases);
}
