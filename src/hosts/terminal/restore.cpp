// Giving the terminal back when a signal ends the program. Owns the saved
// terminal modes and the prepared undo bytes; calls the terminal description
// (at set-up only), termios and write.
#include "restore.h"

#include <csignal>
#include <cstring>
#include <termios.h>
#include <unistd.h>

#include <curses.h>
#include <term.h>

namespace terminal {
namespace {

struct termios saved {};
bool have_saved = false;
char undo[256];
std::size_t undo_len = 0;

constexpr int fatal_signals[] = {SIGINT,  SIGTERM, SIGHUP, SIGQUIT, SIGABRT,
                                 SIGSEGV, SIGBUS,  SIGFPE, SIGILL};

void append(const char* cap, const char* fallback) {
    const char* s = tigetstr(cap);
    if (s == nullptr || s == reinterpret_cast<char*>(-1)) s = fallback;
    const std::size_t n = std::strlen(s);
    if (undo_len + n >= sizeof undo) return;
    std::memcpy(undo + undo_len, s, n);
    undo_len += n;
}

void on_fatal_signal(int sig) {
    if (undo_len > 0) {
        ssize_t ignored = write(STDOUT_FILENO, undo, undo_len);
        (void)ignored;
    }
    if (have_saved) tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    signal(sig, SIG_DFL);
    raise(sig);
}

} // namespace

void remember_terminal() {
    have_saved = tcgetattr(STDIN_FILENO, &saved) == 0;
    undo_len = 0;
    append("sgr0", "");
    append("cnorm", "");
    append("rmkx", "");
    append("rmcup", "");
    struct sigaction sa {};
    sa.sa_handler = on_fatal_signal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESETHAND;
    for (int sig : fatal_signals)
        sigaction(sig, &sa, nullptr);
}

void forget_terminal() {
    for (int sig : fatal_signals)
        signal(sig, SIG_DFL);
}

} // namespace terminal
