// The cursor's colour: light grey while the program runs where the terminal
// draws its cursor in a dark default foreground (COLORFGBG says so), and the
// terminal's own again at the end, an ordinary one or one by a signal.
// Elsewhere the program leaves the cursor's colour alone. And the modes a
// shell would be left with when the program is suspended: what the terminal
// got before the stop.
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
    // Dark grey (8) does not show on black either; light grey (7) does.
    {"rxvt-unicode-256color", "8;15", "\x1b]12;rgb:aa/aa/aa\x07", "\x1b]12;8\x07"},
    {"rxvt-unicode-256color", "6;default;15", "\x1b]12;rgb:aa/aa/aa\x07", "\x1b]12;6\x07"},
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
    ASSERT_NE(set, std::string::npos) << where << ": the cursor never made light grey";
    const std::size_t reset = out.rfind(c.reset);
    ASSERT_NE(reset, std::string::npos) << where << ": never given back";
    EXPECT_GT(reset, set) << where << ": given back before the last set";
}

TEST(CursorColour, SetWhereItWouldNotShowAndGivenBackAtEveryEnd) {
    for (const Case& c : cases) {
        const std::string where =
            std::string(c.term) + " COLORFGBG=" + (c.colorfgbg ? c.colorfgbg : "(unset)") + ": ";
        {
            ProgramSession s({{"TERM", c.term}, {"COLORFGBG", c.colorfgbg}});
            ASSERT_TRUE(s.ok());
            ASSERT_TRUE(s.wait_for("Press any key")) << where << "no banner within 5 s";
            s.answer("x");
            s.answer("\x1b");
            ASSERT_TRUE(s.wait_for("Do you realy want to quit"))
                << where << "no quit question within 5 s of Esc";
            s.answer("y");
            ASSERT_TRUE(s.wait_for_end()) << where << "not ended within 5 s of Y";
            check_colours(c, s.output(), "quit");
        }
        {
            ProgramSession s({{"TERM", c.term}, {"COLORFGBG", c.colorfgbg}});
            ASSERT_TRUE(s.ok());
            ASSERT_TRUE(s.wait_for("Press any key")) << where << "no banner within 5 s";
            kill(s.pid(), SIGTERM);
            ASSERT_TRUE(s.wait_for_end()) << where << "not ended within 5 s of SIGTERM";
            check_colours(c, s.output(), "ended by SIGTERM");
        }
    }
}

// Which of two sequences `out` holds last: 1 for `on`, 0 for `off`, -1
// for neither.
int last_of(const std::string& out, const char* on, const char* off) {
    const std::size_t a = out.rfind(on), b = out.rfind(off);
    if (a == std::string::npos && b == std::string::npos) return -1;
    if (b == std::string::npos) return 1;
    return a != std::string::npos && a > b ? 1 : 0;
}

// Ctrl-Z under a shell with job control: by the stop, the terminal has its
// cursor keys and keypad back in their normal modes and its own cursor
// colour; on the resume the program's are set again. (tmux hides this: it
// keeps its own modes for its pane, whatever the program left.)
TEST(TerminalModes, GivenBackBeforeASuspendAndSetAgainOnTheResume) {
    struct Suspend {
        const char* term;
        const char* tmux; // inside tmux the program keeps the application keypad
        const char* colour_set;
        const char* colour_reset;
    };
    const Suspend suspends[] = {
        {"xterm-256color", nullptr, "\x1b]12;rgb:aa/aa/aa\x07", "\x1b]112\x07"},
        // xterm-kitty's smkx and rmkx leave the keypad alone: inside tmux the
        // program sets its application mode itself, and so must undo it.
        {"xterm-kitty", "/tmp/tmux-test/default,1,0", nullptr, nullptr},
    };
    for (const Suspend& c : suspends) {
        const std::string where = std::string(c.term) + (c.tmux ? " in tmux" : "") + ": ";
        ProgramSession s({{"TERM", c.term}, {"TMUX", c.tmux}, {"COLORFGBG", "0;15"}},
                         ProgramSession::Start::AsAJob);
        ASSERT_TRUE(s.ok());
        ASSERT_TRUE(s.wait_for("Press any key")) << where << "no banner within 5 s";
        s.answer("x");
        ASSERT_TRUE(s.wait_for("For x values")) << where << "no form within 5 s";
        const std::size_t from = s.output().size();
        s.answer("\x1a");
        ASSERT_TRUE(s.wait_for(ProgramSession::STOPPED_MARK))
            << where << "the shell saw no stop within 5 s of Ctrl-Z";
        const std::string out = s.output();
        const std::size_t stop = out.find(ProgramSession::STOPPED_MARK, from);
        ASSERT_NE(stop, std::string::npos) << where << "the stop's mark before Ctrl-Z";
        const std::string before = out.substr(0, stop);
        EXPECT_EQ(last_of(before, "\x1b[?1h", "\x1b[?1l"), 0)
            << where << "the cursor keys left in application mode (ESC [ ? 1 h) for the shell: "
            << ProgramSession::shown(out.substr(from, stop - from));
        EXPECT_NE(last_of(before, "\x1b=", "\x1b>"), 1)
            << where << "the keypad left in application mode (ESC =) for the shell: "
            << ProgramSession::shown(out.substr(from, stop - from));
        if (c.colour_set != nullptr) {
            EXPECT_EQ(last_of(before, c.colour_set, c.colour_reset), 0)
                << where << "the cursor's colour not given back for the shell: "
                << ProgramSession::shown(out.substr(from, stop - from));
        }
        // Resumed: the program's modes again, and its form.
        ASSERT_TRUE(s.wait_for("For x values", 5, stop))
            << where << "no form within 5 s of the resume";
        const std::string after = s.output().substr(stop);
        EXPECT_EQ(last_of(after, "\x1b[?1h", "\x1b[?1l"), 1)
            << where << "the cursor keys not in application mode again after the resume";
        if (c.tmux != nullptr) {
            EXPECT_EQ(last_of(after, "\x1b=", "\x1b>"), 1)
                << where << "the keypad not in application mode again after the resume";
        }
        s.answer("\x1b");
        ASSERT_TRUE(s.wait_for("Do you realy want to quit")) << where << "no quit question";
        s.answer("y");
        ASSERT_TRUE(s.wait_for_end()) << where << "not ended within 5 s of Y";
    }
}

} // namespace
