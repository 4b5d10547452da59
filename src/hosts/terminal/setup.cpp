// Taking over the terminal: checks that it can be used (choosing the
// nearest description for a terminal that has none), sets curses up and
// attaches the host to the PC, once. Owns the chosen description's name and
// the one host; calls modes.h for every mode and signal, so the terminal is
// given back however the program ends.
#include <quorvandine/terminal_host.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <langinfo.h>
#include <string>
#include <unistd.h>

#include "host_state.h"
#include "modes.h"
#include "page_text.h"
#include "size.h"
#include "terminfo.h"

#include <term.h>

namespace terminal {

void TerminalHost::start() {
    if (listener_) discard_curses_start();
    size_ = reported_size();
    if (has_colors() && (std::getenv("NO_COLOR") == nullptr || *std::getenv("NO_COLOR") == 0)) {
        start_color();
        if (COLORS >= 16 && COLOR_PAIRS >= 129)
            colour_mode_ = ColourMode::Colour16;
        else if (COLORS >= 8 && COLOR_PAIRS >= 2)
            colour_mode_ = ColourMode::Colour8;
    }
    enter_modes();
    start_input();
    remember_size_for_signals();
    prepare_page_text(utf8_);
    leave_page_on_abort(uses_alternate_screen());
}

// Curses keeps its start (the other screen, a clear) for its first update,
// which in the screen-reader mode never comes but at its end: it is made
// here, into nothing, so that nothing of it reaches the terminal.
void TerminalHost::discard_curses_start() {
    std::fflush(stdout);
    const int terminal = dup(STDOUT_FILENO);
    const int nothing = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (terminal < 0 || nothing < 0 || dup2(nothing, STDOUT_FILENO) < 0) {
        if (terminal >= 0) close(terminal);
        if (nothing >= 0) close(nothing);
        return;
    }
    refresh();
    std::fflush(stdout);
    dup2(terminal, STDOUT_FILENO);
    close(terminal);
    close(nothing);
}

namespace {

TerminalHost* the_host = nullptr;
bool screen_reader_asked = false;

// The mode asked for by the program, or by the environment: any value but
// an empty one or 0.
bool screen_reader_mode() {
    const char* env = std::getenv("QUORVANDINE_SCREEN_READER");
    const bool by_env = env != nullptr && *env != 0 && std::strcmp(env, "0") != 0;
    return screen_reader_asked || by_env;
}
// For a TERM without a description: the program, TERM and the description used.
std::string program_name, term_name, stand_in;

void finish_at_exit() {
    if (the_host != nullptr) the_host->finish();
    forget_terminal();
    if (!stand_in.empty())
        std::fprintf(stderr, "%s: no terminal description for TERM='%s'; used '%s' instead\n",
                     program_name.c_str(), term_name.c_str(), stand_in.c_str());
}

// The description nearest to a terminal type that has none of its own.
const char* nearest_description(const std::string& term) {
    if (term.rfind("xterm", 0) == 0) return "xterm-256color";
    if (term.rfind("screen", 0) == 0 || term.rfind("tmux", 0) == 0) return "screen";
    return "vt100";
}

// Reads the description for TERM (or the nearest one when it has none) into
// cur_term. Empty when the terminal can be used, with the name of the stand-in
// in `used` (empty for TERM's own); else why not.
std::string read_description(std::string& used) {
    used.clear();
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
        return "standard input and output must be a terminal";
    const char* term = std::getenv("TERM");
    if (term == nullptr || *term == 0) return "TERM is not set; it must name your terminal";
    int err = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &err) != OK) {
        // err 0: no description of that name (1 is a hard-copy terminal).
        const char* near = nearest_description(term);
        if (err != 0 || setupterm(near, STDOUT_FILENO, &err) != OK)
            return "unknown terminal type '" + std::string(term) + "'";
        used = near;
    }
    if (terminal_string("cup") == nullptr) {
        del_curterm(cur_term);
        return "terminal '" + std::string(term) + "' cannot move the cursor";
    }
    return {};
}

} // namespace

bool available() {
    if (hosts::attached()) return false;
    std::string used;
    if (!read_description(used).empty()) return false;
    del_curterm(cur_term);
    return true;
}

hosts::AttachResult try_attach(const char* program) {
    if (hosts::attached()) return hosts::already_attached();
    std::setlocale(LC_ALL, "");
    const bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    std::string used;
    static std::string why; // the result's message
    why = read_description(used);
    if (!why.empty()) return {hosts::AttachError::unavailable, why.c_str()};
    remember_terminal();
    del_curterm(cur_term);
    // Curses is told at most the page's size, whatever the terminal reports.
    first_size(reported_size());
    if (newterm(used.empty() ? nullptr : used.c_str(), stdout, stdin) == nullptr) {
        forget_terminal();
        return {hosts::AttachError::failed, "cannot set up the terminal"};
    }
    const bool listener = screen_reader_mode();
    if (listener) {
        // The words stay on the terminal's own screen: switching screens at
        // the end (curses' end does, even unused) would make a screen reader
        // read the whole screen again.
        for (const char* cap : {"smcup", "rmcup"}) {
            char* text = tigetstr(cap);
            if (text != nullptr && text != reinterpret_cast<char*>(-1)) *text = 0;
        }
    }
    program_name = program;
    term_name = std::getenv("TERM");
    stand_in = used;
    static TerminalHost host(utf8, listener);
    host.start();
    the_host = &host;
    std::atexit(finish_at_exit);
    return hosts::claim(host.core());
}

void use_screen_reader(bool on) {
    screen_reader_asked = on;
}

void attach(const char* program) {
    if (const hosts::AttachResult r = try_attach(program); !r) hosts::refuse(program, r);
}

} // namespace terminal
