// The terminal handed over: lent to a child program (the shell escape) in
// the modes the program found it in, on the normal screen, with the cursor
// where the PC's cursor stands, then taken back whatever the child did with
// it; and given back at a normal end with the last page left readable on the
// normal screen (as DOS leaves its last screen). Owns the foreground group
// while a child runs; calls curses, modes.h, size.h, the core (the last page drawn) and
// page_text.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <unistd.h>

#include "host_state.h"
#include "modes.h"
#include "page_text.h"
#include "terminfo.h"

#include <term.h>

namespace terminal {
namespace {

// Whether the terminal's foreground group was ours to take back.
bool owned_foreground = false;

int to_stdout(int c) {
    return std::putchar(c);
}

void send(const char* cap) {
    if (cap != nullptr) tputs(cap, 1, to_stdout);
}

// A child with job control (an interactive shell) moves the terminal to its
// own group and gives it back only if it ends normally. Taking it back from a
// background group raises SIGTTOU unless that is blocked.
void take_foreground_back() {
    if (!owned_foreground || tcgetpgrp(STDIN_FILENO) == getpgrp()) return;
    sigset_t ttou, old;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    sigprocmask(SIG_BLOCK, &ttou, &old);
    tcsetpgrp(STDIN_FILENO, getpgrp());
    sigprocmask(SIG_SETMASK, &old, nullptr);
}

} // namespace

// The child runs on the normal screen; it starts with the page there, so the
// message shown before it stays in sight (the core has just drawn it), and at
// the PC's cursor, so it goes on where the message ended.
void TerminalHost::lend_screen() {
    def_prog_mode();
    owned_foreground = tcgetpgrp(STDIN_FILENO) == getpgrp();
    lend_suspend();
    give_back_screen();
    lend_size();
    std::fflush(stdout);
    if (uses_alternate_screen()) {
        send(terminal_string("clear"));
        std::fflush(stdout);
        write_page();
    }
    const pc::Cursor& cur = pc::cursor();
    const int row = std::min(cur.y, std::max(LINES, 1) - 1);
    const int col = std::min(cur.x, std::max(COLS, 1) - 1);
    send(tparm(terminal_string("cup"), row, col));
    std::fflush(stdout);
}

// The core draws the whole page again after this.
void TerminalHost::take_screen_back() {
    take_foreground_back();
    take_suspend_back();
    take_size_back();
    reset_prog_mode();
    keypad_modes(true);
}

bool TerminalHost::uses_alternate_screen() const {
    const char* smcup = terminal_string("smcup");
    return smcup != nullptr && *smcup != 0;
}

// Leaves the last page readable on the normal screen, as DOS would.
void TerminalHost::finish() {
    // What the last drawing shows (the form again under the question) is
    // not said: the end is.
    if (listener_) {
        say_end(); // before curses' end, which clears the last row
        give_back_screen();
        return;
    }
    core_.present();
    give_back_screen();
    if (uses_alternate_screen()) write_page();
}

// Curses ends its mode; the keypad modes, which are ours, go first, and a
// terminal taller than curses knows gets its whole scroll region back.
void TerminalHost::give_back_screen() {
    keypad_modes(false);
    const std::string region = scroll_region_reset(size_, LINES, uses_alternate_screen());
    if (!region.empty()) {
        // Curses has flushed its own output at the last update.
        std::fwrite(region.data(), 1, region.size(), stdout);
        std::fflush(stdout);
    }
    endwin();
}

// The page's rows up to its last non-blank one, as text on standard output.
void TerminalHost::write_page() {
    static char text[PAGE_TEXT_BYTES];
    std::fflush(stdout);
    const std::size_t n = page_text(pc::shown_page(), text);
    std::fwrite(text, 1, n, stdout);
    std::fflush(stdout);
}

} // namespace terminal
