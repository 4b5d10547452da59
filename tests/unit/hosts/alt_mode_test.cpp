// Alt as Esc: where the terminal's description has an 8-bit meta mode (xterm,
// mlterm) the program saves the terminal's "meta sends Esc" mode and sets it
// while it runs, and restores it at every end, a suspend and the return from
// it included; curses' smm (8-bit Alt on, never undone) is never written.
// Elsewhere none of it is written.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "program_session.h"

namespace {

const std::string save_and_set = "\x1b[?1036s\x1b[?1036h";
const std::string restore = "\x1b[?1036r";
const std::string eight_bit_alt_on = "\x1b[?1034h";

// How the program is left: by its quit question, by a signal, or suspended.
enum class End { Quit, Term, HangUp, Suspend };

struct Case {
    const char* term;
    bool sets; // saves and sets the mode, and restores it
};

const Case cases[] = {
    {"xterm-256color", true}, {"mlterm", true}, {"st-256color", false},
    {"tmux-256color", false}, {"linux", false},
};

std::string ended(const Case& c, End end) {
    ProgramSession s({{"TERM", c.term}, {"COLORFGBG", nullptr}});
    if (!s.ok() || !s.wait_for("Press any key")) return {};
    switch (end) {
    case End::Quit:
        s.answer("x");
        s.answer("\x1b");
        if (!s.wait_for("Do you realy want to quit")) return {};
        s.answer("y");
        break;
    case End::Term: kill(s.pid(), SIGTERM); break;
    case End::HangUp: kill(s.pid(), SIGHUP); break;
    case End::Suspend:
        // Given back before the stop, taken again after it, and given back
        // at the quit. (The program leads its own session here, so the stop
        // itself is left out by the system: it goes on at once.)
        kill(s.pid(), SIGTSTP);
        s.answer("");
        s.answer("x");
        s.answer("\x1b");
        if (!s.wait_for("Do you realy want to quit")) return {};
        s.answer("y");
        break;
    }
    s.wait_for_end();
    return s.output();
}

std::size_t count(const std::string& out, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = out.find(part); at != std::string::npos; at = out.find(part, at + 1))
        ++n;
    return n;
}

TEST(AltMode, SavedSetAndRestoredAtEveryEnd) {
    const char* names[] = {"quit", "SIGTERM", "SIGHUP", "suspended, then quit"};
    for (const Case& c : cases) {
        for (End end : {End::Quit, End::Term, End::HangUp, End::Suspend}) {
            const std::string where = std::string(c.term) + ", " + names[static_cast<int>(end)];
            const std::string out = ended(c, end);
            ASSERT_FALSE(out.empty()) << where << ": the program did not start or quit";
            EXPECT_EQ(out.find(eight_bit_alt_on), std::string::npos)
                << where << ": 8-bit Alt turned on: " << ProgramSession::shown(out.substr(0, 200));
            if (!c.sets) {
                EXPECT_EQ(out.find("\x1b[?1036"), std::string::npos) << where;
                continue;
            }
            const std::size_t set = out.find(save_and_set);
            ASSERT_NE(set, std::string::npos) << where << ": never set";
            EXPECT_LT(set, out.find("Press any key")) << where << ": set after the first page";
            const std::size_t last = out.rfind("\x1b[?1036");
            EXPECT_EQ(out.compare(last, restore.size(), restore), 0)
                << where << ": not restored last";
            // Each set has its restore (a suspend gives back and takes again).
            EXPECT_EQ(count(out, save_and_set), count(out, restore)) << where;
            EXPECT_EQ(count(out, save_and_set), end == End::Suspend ? 2u : 1u) << where;
        }
    }
}

} // namespace
