// What the real program sends to the terminal for the commonest keys, in
// bytes: a typed digit, a Backspace, a Tab, a dialog closing, at 80 x 25
// under xterm's, urxvt's (dark on light) and kitty's descriptions. Only the
// cells that changed may go out.
#include <gtest/gtest.h>

#include <string>

#include "program_session.h"

namespace {

// `closing`: the bytes for the quit question closing; without bce curses
// writes the blanks it cannot erase with.
void hold_budgets(const char* term, const char* colorfgbg, std::size_t closing) {
    SCOPED_TRACE(term);
    ProgramSession s({{"TERM", term}, {"COLORFGBG", colorfgbg}});
    ASSERT_TRUE(s.ok());
    ASSERT_TRUE(s.wait_for("Press any key"));
    s.answer("x");
    struct Key {
        const char* what;
        std::string bytes;
        std::size_t budget;
    };
    // The form is empty again before the quit question, so that closing it
    // redraws only what it covered.
    const Key keys[] = {
        {"a digit", "1", 2},        {"a digit", "2", 2},        {"a digit", "3", 2},
        {"a Backspace", "\x7f", 4}, {"a Backspace", "\x7f", 4}, {"a Backspace", "\x7f", 4},
        {"a Tab", "\t", 8},         {"a Tab", "\t", 8},         {"a Tab", "\t", 8},
    };
    for (const Key& k : keys)
        EXPECT_LE(s.answer(k.bytes), k.budget) << k.what << ": " << s.last();
    ASSERT_GT(s.answer("\x1b"), 0U) << "the quit question";
    EXPECT_LE(s.answer("n"), closing) << "the quit question closing: " << s.last();
    EXPECT_LE(s.answer("5"), 2U) << "a digit after the dialog: " << s.last();
}

TEST(OutputBudget, CommonKeysSendOnlyWhatChanged) {
    hold_budgets("xterm-256color", nullptr, 20);
    hold_budgets("rxvt-unicode-256color", "0;default;15", 20);
    hold_budgets("xterm-kitty", nullptr, 150);
}

} // namespace
