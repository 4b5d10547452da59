// Taking over the terminal: checks that it can be used, sets curses up and
// attaches the host to the PC. Owns the curses modes; calls restore.h so the
// terminal is given back however the program ends.
#include <quorvandine/terminal_host.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <string>
#include <termios.h>
#include <unistd.h>

#include "host_state.h"
#include "page_text.h"
#include "restore.h"
#include "size.h"
#include "terminfo.h"

#include <term.h>

namespace terminal {

void TerminalHost::start() {
    size_ = reported_size();
    if (has_colors() && (std::getenv("NO_COLOR") == nullptr || *std::getenv("NO_COLOR") == 0)) {
        start_color();
        if (COLORS >= 16 && COLOR_PAIRS >= 129)
            colour_mode_ = ColourMode::Colour16;
        else if (COLORS >= 8 && COLOR_PAIRS >= 2)
            colour_mode_ = ColourMode::Colour8;
    }
    cbreak();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    // The terminal in its keypad-transmit mode, which curses keeps up (and
    // undoes at the end); the keys themselves are decoded in input.cpp, so
    // curses must never wait for the rest of a sequence.
    keypad(stdscr, TRUE);
    meta(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    set_escdelay(0);
    // Ctrl-S and Ctrl-Q are keys here, not flow control; CR and LF arrive as
    // typed (Enter and Ctrl-J); Ctrl-\ is the character 28, not a quit signal.
    struct termios t {};
    if (tcgetattr(STDIN_FILENO, &t) == 0) {
        t.c_iflag &= static_cast<tcflag_t>(~(IXON | IXOFF | ICRNL | INLCR | IGNCR));
        t.c_cc[VQUIT] = _POSIX_VDISABLE;
        tcsetattr(STDIN_FILENO, TCSANOW, &t);
    }
    def_prog_mode();
    start_input();
    remember_scroll_region(scroll_region_reset(size_, LINES, uses_alternate_screen()));
    prepare_page_text(utf8_);
    leave_page_on_abort(uses_alternate_screen());
    wrap_suspend();
}

namespace {

TerminalHost* the_host = nullptr;

void finish_at_exit() {
    if (the_host != nullptr) the_host->finish();
    forget_terminal();
}

[[noreturn]] void refuse(const char* program, const char* why) {
    std::fprintf(stderr, "%s: %s\n", program, why);
    std::exit(1);
}

} // namespace

void attach(const char* program) {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
        refuse(program, "standard input and output must be a terminal");
    std::setlocale(LC_ALL, "");
    const bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    const char* term = std::getenv("TERM");
    if (term == nullptr || *term == 0)
        refuse(program, "TERM is not set; it must name your terminal");
    int err = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &err) != OK) {
        const std::string why = "unknown terminal type '" + std::string(term) + "'";
        refuse(program, why.c_str());
    }
    if (terminal_string("cup") == nullptr) {
        const std::string why = "terminal '" + std::string(term) + "' cannot move the cursor";
        refuse(program, why.c_str());
    }
    remember_terminal();
    del_curterm(cur_term);
    // Curses is told at most the page's size, whatever the terminal reports.
    watch_size(reported_size());
    if (newterm(nullptr, stdout, stdin) == nullptr) refuse(program, "cannot set up the terminal");
    static TerminalHost host(utf8);
    host.start();
    the_host = &host;
    std::atexit(finish_at_exit);
    pc::set_host(&host);
}

} // namespace terminal
