// The hand-over to a child program (the shell escape): the terminal in the
// modes the program found it in, on the normal screen, with the cursor where
// the PC's cursor stands; then taken back, whatever the child did with it.
// Owns the suspend handling and the foreground group while a child runs;
// calls curses, drawing and the exit-time page.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <unistd.h>

#include "host_state.h"
#include "terminfo.h"

#include <term.h>

namespace terminal {
namespace {

// While a child runs: the suspend handler curses had, and whether the
// terminal's foreground group was ours to take back.
struct sigaction curses_suspend {};
bool suspend_replaced = false;
bool owned_foreground = false;

int to_stdout(int c) {
    return std::putchar(c);
}

void send(const char* cap) {
    if (cap != nullptr) tputs(cap, 1, to_stdout);
}

// Curses' own handler would bring our screen and modes back under the child
// on a resume; the default stops and continues us without a word, so the
// child keeps the terminal as it left it.
void leave_suspend_to_the_system() {
    struct sigaction plain {};
    plain.sa_handler = SIG_DFL;
    sigemptyset(&plain.sa_mask);
    suspend_replaced = false;
    if (sigaction(SIGTSTP, nullptr, &curses_suspend) != 0) return;
    if (curses_suspend.sa_handler == SIG_IGN) return; // ignored stays ignored
    suspend_replaced = sigaction(SIGTSTP, &plain, nullptr) == 0;
}

void restore_suspend() {
    if (suspend_replaced) sigaction(SIGTSTP, &curses_suspend, nullptr);
    suspend_replaced = false;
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
// message shown before it stays in sight, and at the PC's cursor, so it goes
// on where the message ended.
void TerminalHost::before_child() {
    present();
    def_prog_mode();
    owned_foreground = tcgetpgrp(STDIN_FILENO) == getpgrp();
    leave_suspend_to_the_system();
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

void TerminalHost::after_child() {
    take_foreground_back();
    restore_suspend();
    take_size_back();
    reset_prog_mode();
    force_ = true;
    present();
}

} // namespace terminal
