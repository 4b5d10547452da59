// The cursor's colour: light grey while the program runs where the terminal
// draws its cursor in a dark default foreground (COLORFGBG says so), and the
// terminal's own again at the end, an ordinary one or one by a signal.
// Elsewhere the program leaves the cursor's colour alone.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "program_session.h"

namespace {

struct Case {
    const char* term;
    const char* colorfgbg;
    std::string set, reset; // both empty: no cursor colour at all
};

const Case cases[] = {
    // urxvt's description names no colour strings, and urxvt ignores the
    // reset: its default foreground's palette number gives the cursor back.
    {"rxvt-unicode-256color", "0;default;15", "\x1b]12;rgb:aa/aa/aa\x07", "\x1b]12;0\x07"},
    {"rxvt-unicode-256color", "4;15", "\x1b]12;rgb:aa/aa/aa\x07", "\x1b]12;4\x07"},
    // The description's own strings (Cs, Cr) where it has them.
    {"xterm-256color", "0;15", "\x1b]12;rgb:aa/aa/aa\x07", "\x1b]112\x07"},
    // A light foreground shows on the page's black; without COLORFGBG, or
    // without a way to give the colour back, nothing is changed.
    {"rxvt-unicode-256color", "15;default;0", "", ""},
    {"rxvt-unicode-256color", "7;0", "", ""},
    {"rxvt-unicode-256color", "default;default", "", ""},
    {"xterm-256color", nullptr, "", ""},
    {"st-256color", "0;15", "", ""},
};

// Where the cursor's colour is set and given back in `out`: the reset must
// come after the last set, and nothing of either where none is due.
void check_colours(const Case& c, const std::string& out, const char* end) {
    const std::string where =
        std::string(c.term) + " COLORFGBG=" + (c.colorfgbg ? c.colorfgbg : "(unset)") + ", " + end;
    if (c.set.empty()) {
        EXPECT_EQ(out.find("\x1b]12;"), std::string::npos) << where;
        EXPECT_EQ(out.find("\x1b]112"), std::string::npos) << where;
        return;
    }
    const std::size_t set = out.rfind(c.set);
    ASSERT_NE(set, std::string::npos) << where << ": never set";
    const std::size_t reset = out.rfind(c.reset);
    ASSERT_NE(reset, std::string::npos) << where << ": never given back";
    EXPECT_GT(reset, set) << where << ": given back before the last set";
}

TEST(CursorColour, SetWhereItWouldNotShowAndGivenBackAtEveryEnd) {
    for (const Case& c : cases) {
        {
            ProgramSession s({{"TERM", c.term}, {"COLORFGBG", c.colorfgbg}});
            ASSERT_TRUE(s.ok());
            ASSERT_TRUE(s.wait_for("Press any key"));
            s.answer("x");
            s.answer("\x1b");
            ASSERT_TRUE(s.wait_for("Do you realy want to quit"));
            s.answer("y");
            s.wait_for_end();
            check_colours(c, s.output(), "quit");
        }
        {
            ProgramSession s({{"TERM", c.term}, {"COLORFGBG", c.colorfgbg}});
            ASSERT_TRUE(s.ok());
            ASSERT_TRUE(s.wait_for("Press any key"));
            kill(s.pid(), SIGTERM);
            s.wait_for_end();
            check_colours(c, s.output(), "ended by SIGTERM");
        }
    }
}

} // namespace
