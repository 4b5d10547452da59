// Giving the terminal back when a signal ends or suspends the program. Owns
// the saved terminal modes and the prepared undo bytes; calls the terminal
// description (at set-up only), page_text, termios and write.
#include "restore.h"

#include <csignal>
#include <cstring>
#include <termios.h>
#include <unistd.h>

#include "page_text.h"
#include "terminfo.h"
#include <quorvandine/machine.h>

namespace terminal {
namespace {

struct termios saved {};
bool have_saved = false;
char undo[256];
std::size_t undo_len = 0;
char region[64];
std::size_t region_len = 0;
bool page_on_abort = false;
char page[PAGE_TEXT_BYTES];

constexpr int fatal_signals[] = {SIGINT,  SIGTERM, SIGHUP, SIGQUIT, SIGABRT,
                                 SIGSEGV, SIGBUS,  SIGFPE, SIGILL};

void append(const char* cap, const char* fallback) {
    const char* s = terminal_string(cap);
    if (s == nullptr) s = fallback;
    const std::size_t n = std::strlen(s);
    if (undo_len + n >= sizeof undo) return;
    std::memcpy(undo + undo_len, s, n);
    undo_len += n;
}

void write_all(const char* bytes, std::size_t n) {
    while (n > 0) {
        const ssize_t done = write(STDOUT_FILENO, bytes, n);
        if (done <= 0) return;
        bytes += done;
        n -= static_cast<std::size_t>(done);
    }
}

void on_fatal_signal(int sig) {
    write_all(region, region_len);
    write_all(undo, undo_len);
    if (have_saved) tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    // The message an abort follows (out of memory) is on the page, not yet
    // drawn: the page goes to the normal screen as at an ordinary end.
    if (sig == SIGABRT && page_on_abort) write_all(page, page_text(pc::shown_page(), page));
    signal(sig, SIG_DFL);
    raise(sig);
}

struct sigaction curses_suspend {};

// Curses gives the terminal back itself on a suspend; the scroll region's
// give-back goes before it.
void on_suspend(int sig) {
    write_all(region, region_len);
    curses_suspend.sa_handler(sig);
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

void remember_scroll_region(const std::string& bytes) {
    region_len = 0;
    if (bytes.size() > sizeof region) return;
    std::memcpy(region, bytes.data(), bytes.size());
    region_len = bytes.size();
}

void wrap_suspend() {
    struct sigaction now {};
    if (sigaction(SIGTSTP, nullptr, &now) != 0) return;
    if ((now.sa_flags & SA_SIGINFO) != 0 || now.sa_handler == SIG_DFL ||
        now.sa_handler == SIG_IGN || now.sa_handler == on_suspend)
        return;
    curses_suspend = now;
    struct sigaction mine = now;
    mine.sa_handler = on_suspend;
    sigaction(SIGTSTP, &mine, nullptr);
}

void leave_page_on_abort(bool leave) {
    page_on_abort = leave;
}

void forget_terminal() {
    for (int sig : fatal_signals)
        signal(sig, SIG_DFL);
}

} // namespace terminal
