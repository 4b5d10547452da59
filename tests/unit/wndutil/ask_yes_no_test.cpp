// The yes/no question with the caller's text: its answers, its window, its
// refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "refusals.h"
#include <quorvandine/allocation.h>
#include <quorvandine/headless_host.h>
#include <quorvandine/keys.h>
#include <quorvandine/wndutil.h>

namespace keys = quorvandine::keys;
using quorvandine::ask_yes_no;

namespace {

TEST(AskYesNo, Answers) {
    struct Case {
        std::vector<int> keys;
        int want;
    };
    const Case cases[] = {
        {{'y'}, 1}, {{'Y'}, 1},     {{'n'}, 0},
        {{'N'}, 0}, {{KEY_ESC}, 0}, {{KEY_ENTER, 'q', '1', keys::F1, keys::RIGHT, 'n'}, 0},
    };
    for (const Case& c : cases) {
        headless::HeadlessHost host;
        host.fill_pattern();
        const auto before = host.snapshot();
        // "Save the changes? (Y/N)" is 23 wide: 27 with a blank either side
        // and the frame, centred at columns 26..52, rows 11..13.
        host.check([&] {
            EXPECT_EQ(host.ch(26, 11), 0xDA);
            EXPECT_EQ(host.ch(52, 13), 0xD9);
            EXPECT_EQ(host.text(28, 12, 23), "Save the changes? (Y/N)");
            EXPECT_EQ(host.text(35, 11, 9), " Save as ");
        });
        for (int k : c.keys)
            host.key(k);
        int got = -1;
        EXPECT_TRUE(host.run([&] { got = ask_yes_no(" Save as ", "Save the changes? (Y/N)"); }))
            << "returns, whatever the answer";
        EXPECT_EQ(got, c.want) << c.keys.size() << " keys";
        EXPECT_EQ(host.snapshot(), before) << "the screen under it came back";
    }
}

// The window's size from the text: its lines, a line wider than the screen,
// a title wider than the text, a text higher than the screen.
TEST(AskYesNo, TheWindowFitsTheText) {
    struct Case {
        const char* what;
        const char* title;
        std::string question;
        int left, top, right, bottom;
        // Rows of the text, from the inside's second column (the first is a
        // blank), as they must read.
        std::vector<std::string> rows;
    };
    std::string thirty_lines;
    for (int k = 1; k <= 30; ++k) {
        if (k > 1) thirty_lines += '\n';
        thirty_lines += std::to_string(k % 10);
    }
    const Case cases[] = {
        {"two lines, the first filling the width",
         nullptr,
         "Overwrite it?\n(Y/N)",
         31,
         10,
         47,
         13,
         {"Overwrite it?", std::string("(Y/N)") + std::string(8, '\0')}},
        {"a title wider than the text", "  A long title  ", "Go?", 31, 11, 48, 13, {"Go?"}},
        {"a line wider than the screen takes more rows",
         nullptr,
         std::string(100, 'a'),
         0,
         10,
         79,
         13,
         {std::string(76, 'a') + '\0', std::string(24, 'a')}},
        {"an empty line keeps its row",
         nullptr,
         "a\n\nb",
         37,
         10,
         41,
         14,
         {"a", std::string(1, '\0'), "b"}},
        {"a text higher than the screen shows its end",
         nullptr,
         thirty_lines,
         37,
         0,
         41,
         24,
         {"8", "9", "0"}},
    };
    for (const Case& c : cases) {
        headless::HeadlessHost host;
        host.check([&] {
            EXPECT_EQ(host.ch(c.left, c.top), 0xDA) << c.what;
            EXPECT_EQ(host.ch(c.right, c.bottom), 0xD9) << c.what;
            for (std::size_t r = 0; r < c.rows.size(); ++r)
                EXPECT_EQ(host.text(c.left + 2, c.top + 1 + static_cast<int>(r),
                                    static_cast<int>(c.rows[r].size())),
                          c.rows[r])
                    << c.what << ", row " << r;
        });
        host.key('y');
        int got = -1;
        EXPECT_TRUE(host.run([&] { got = ask_yes_no(c.title, c.question.c_str()); })) << c.what;
        EXPECT_EQ(got, 1) << c.what;
    }
}

TEST(AskYesNoDeathTest, NoMemory) {
    EXPECT_EXIT(
        {
            headless::HeadlessHost host;
            headless::echo_screen_at_exit();
            pc::fail_allocations_after(0);
            ask_yes_no("x", "y");
        },
        ::testing::ExitedWithCode(1), "Out of memory");
}

} // namespace

TEST(AskYesNoDeathTest, ANullQuestionIsRefusedByName) {
    const Refusal cases[] = {
        {[] { ask_yes_no("x", nullptr); },
         "quorvandine::ask_yes_no: the question is a null pointer"},
    };
    expect_refused(cases);
}
