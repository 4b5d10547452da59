// The terminal's modes and the signal handlers (contract in modes.h). Owns
// the saved termios, the prepared undo and keypad bytes, the wake-up pipe and
// the suspend handler curses installed; calls the terminal description (at
// set-up only), curses' mode calls, page_text, termios and write.
#include "modes.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include "page_text.h"
#include "terminfo.h"
#include <quorvandine/machine.h>

#include <curses.h>
#include <term.h>

namespace terminal {
namespace {

// Room for prepared bytes, filled at set-up so that a handler only writes.
struct Bytes {
    char data[256];
    std::size_t len = 0;
    void clear() { len = 0; }
    void append(const char* s) {
        if (s != nullptr) append(s, std::strlen(s));
    }
    void append(const Bytes& b) { append(b.data, b.len); }
    void append(const char* s, std::size_t n) {
        if (len + n >= sizeof data) return;
        std::memcpy(data + len, s, n);
        len += n;
    }
    // A capability as tputs sends it: its padding ("$<2>" in vt100's) is
    // turned into what the terminal needs, never written as text.
    void append_capability(const char* cap);
};

Bytes* capability_target = nullptr;

int to_capability_target(int c) {
    Bytes& b = *capability_target;
    if (b.len + 1 < sizeof b.data) b.data[b.len++] = static_cast<char>(c);
    return c;
}

void Bytes::append_capability(const char* cap) {
    if (cap == nullptr) return;
    capability_target = this;
    tputs(cap, 1, to_capability_target);
    capability_target = nullptr;
}

// The numeric keypad where the description's smkx asks for the application
// keypad (`ESC =`): with NumLock off urxvt, st and mlterm then send its keys'
// places (`SS3 w` for 7), and the Linux console sends those whatever NumLock
// says, so no reading of them could be right everywhere. In the numeric mode
// every terminal tells NumLock apart itself: digits with it, the cursor and
// editing keys without. The cursor-key mode is kept, as the description's
// key strings expect it. Not inside tmux: tmux reads the keypad itself (its
// keys come as digits either way), and in the numeric mode it sends the
// keypad's Enter as a line feed.
void numeric_keypad(Bytes& b) {
    if (std::getenv("TMUX") != nullptr) return;
    for (std::size_t i = 0; i + 1 < b.len; ++i)
        if (b.data[i] == '\x1b' && b.data[i + 1] == '=') b.data[i + 1] = '>';
}

bool has_sequence(const Bytes& b, char final) {
    for (std::size_t i = 0; i + 1 < b.len; ++i)
        if (b.data[i] == '\x1b' && b.data[i + 1] == final) return true;
    return false;
}

// Inside tmux the application keypad whatever the description's smkx says
// (xterm-kitty's has none): in the numeric mode tmux sends the keypad's
// Enter as a line feed. What sets it also undoes it.
void tmux_keypad(Bytes& on, Bytes& off) {
    if (std::getenv("TMUX") == nullptr || has_sequence(on, '=')) return;
    on.append("\x1b=");
    if (!has_sequence(off, '>')) off.append("\x1b>");
}

// Alt with a key as Esc and the key while the program runs, given back as it
// was. A terminal whose description has an 8-bit meta mode (smm: xterm,
// mlterm) may send Alt-a as 0xE1, which in UTF-8 arrives as á and cannot be
// told from a typed á; "meta sends Esc" (mode 1036) makes it Esc a there,
// whatever the user's resources say. The mode is saved first and restored at
// every end (xterm's and mlterm's private-mode save), so the shell gets the
// terminal's own setting back. mlterm cannot report its Alt setting: its
// restored mode is its 8-bit Alt, Debian's default. No reset is written
// besides: without a save the terminal's own setting is unknown, and the
// terminals known to have none ignore the mode anyway (alacritty, tmux, st).
// One that took the restore for a scroll region would find its top row 1036
// out of range and ignore it too.
void meta_sends_escape(Bytes& on, Bytes& off) {
    if (terminal_string("smm") == nullptr) return;
    on.append("\x1b[?1036s\x1b[?1036h");
    off.append("\x1b[?1036r");
}

// The PC's light grey, which shows on the page's black.
constexpr const char* CURSOR_COLOUR = "rgb:aa/aa/aa";

// Whether COLORFGBG ("fg;bg" or "fg;default;bg", as urxvt and konsole set
// it) names a dark default foreground: 0..6 or 8.
bool dark_foreground(const char* colorfgbg, int& fg) {
    if (colorfgbg == nullptr || colorfgbg[0] < '0' || colorfgbg[0] > '9') return false;
    char* end = nullptr;
    fg = static_cast<int>(std::strtol(colorfgbg, &end, 10));
    return *end == ';' && fg >= 0 && fg <= 8 && fg != 7;
}

// The cursor's colour while the program runs, and what gives the terminal's
// own back. A terminal that draws its cursor in a dark default foreground
// (urxvt) shows none on the page's black, so there it is light grey, where
// the colour can be given back: by the description's reset (Cr), or on urxvt,
// whose description has none and which ignores the reset, by the default
// foreground's palette number, in which it drew the cursor. Else both empty.
void cursor_colour(Bytes& on, Bytes& off) {
    on.clear();
    off.clear();
    int fg = 0;
    if (!dark_foreground(std::getenv("COLORFGBG"), fg)) return;
    const char* set = terminal_string("Cs");
    const char* reset = terminal_string("Cr");
    const char* term = std::getenv("TERM");
    if (set != nullptr && reset != nullptr) {
        on.append_capability(tiparm(set, CURSOR_COLOUR));
        off.append_capability(reset);
    } else if (term != nullptr && std::strncmp(term, "rxvt", 4) == 0) {
        char bytes[40];
        std::snprintf(bytes, sizeof bytes, "\x1b]12;%s\x07", CURSOR_COLOUR);
        on.append(bytes);
        std::snprintf(bytes, sizeof bytes, "\x1b]12;%d\x07", fg);
        off.append(bytes);
    }
}

struct termios saved {};
bool have_saved = false;
Bytes undo;       // attributes, cursor and its colour, keypad, alternate screen: all off
Bytes keypad_on;  // smkx, with the numeric keypad; Alt as Esc; the cursor's colour
Bytes keypad_off; // rmkx; Alt as the terminal had it; its own cursor colour
Bytes region;     // the whole scroll region of a taller terminal
Bytes last_row;   // to the start of the last row, on the normal screen
bool page_on_abort = false;
char page[PAGE_TEXT_BYTES];
int wake[2] = {-1, -1};
struct sigaction curses_suspend {};
struct sigaction lent_suspend {}; // the handler while a child runs
bool suspend_lent = false;

constexpr int fatal_signals[] = {SIGINT,  SIGTERM, SIGHUP, SIGQUIT, SIGABRT,
                                 SIGSEGV, SIGBUS,  SIGFPE, SIGILL};

void write_all(const char* bytes, std::size_t n) {
    while (n > 0) {
        const ssize_t done = write(STDOUT_FILENO, bytes, n);
        if (done <= 0) return;
        bytes += done;
        n -= static_cast<std::size_t>(done);
    }
}

void write_bytes(const Bytes& b) {
    write_all(b.data, b.len);
}

void wake_up() {
    const int saved_errno = errno;
    if (wake[1] >= 0) {
        const ssize_t ignored = write(wake[1], "w", 1); // full pipe: already awake
        (void)ignored;
    }
    errno = saved_errno;
}

void on_fatal_signal(int sig) {
    write_bytes(region);
    write_bytes(last_row);
    write_bytes(undo);
    if (have_saved) tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    // The message an abort follows (out of memory) is on the page, not yet
    // drawn: the page goes to the normal screen as at an ordinary end.
    if (sig == SIGABRT && page_on_abort) write_all(page, page_text(pc::shown_page(), page));
    signal(sig, SIG_DFL);
    raise(sig);
}

// Nothing to do here but wake the wait: the next draw asks the terminal for
// its size.
void on_resize(int) {
    wake_up();
}

// Curses gives the terminal back itself on a suspend and takes it again on
// the resume (its program modes, its screen, a full redraw); the scroll
// region and the keypad modes, which are ours, go around it.
void on_suspend(int sig) {
    write_bytes(region);
    write_bytes(keypad_off);
    curses_suspend.sa_handler(sig);
    write_bytes(keypad_on);
    wake_up();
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

} // namespace

void remember_terminal() {
    have_saved = tcgetattr(STDIN_FILENO, &saved) == 0;
    Bytes colour_on, colour_off;
    cursor_colour(colour_on, colour_off);
    undo.clear();
    undo.append_capability(terminal_string("sgr0"));
    undo.append_capability(terminal_string("cnorm"));
    keypad_on.clear();
    keypad_on.append_capability(terminal_string("smkx"));
    numeric_keypad(keypad_on);
    keypad_off.clear();
    keypad_off.append_capability(terminal_string("rmkx"));
    tmux_keypad(keypad_on, keypad_off);
    meta_sends_escape(keypad_on, keypad_off);
    undo.append(keypad_off);
    undo.append(colour_off);
    undo.append_capability(terminal_string("rmcup"));
    keypad_on.append(colour_on);
    keypad_off.append(colour_off);
    struct sigaction sa {};
    sa.sa_handler = on_fatal_signal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = static_cast<int>(SA_RESETHAND);
    for (int sig : fatal_signals)
        sigaction(sig, &sa, nullptr);
    if (wake[0] < 0 && pipe2(wake, O_NONBLOCK | O_CLOEXEC) != 0) wake[0] = wake[1] = -1;
    struct sigaction resize {};
    resize.sa_handler = on_resize;
    sigemptyset(&resize.sa_mask);
    sigaction(SIGWINCH, &resize, nullptr);
}

void enter_modes() {
    cbreak();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    // No meta(): curses reads no keys here, and it would write the
    // description's smm, which turns a terminal's 8-bit Alt on (xterm's
    // eightBitInput) and is never undone; Alt comes as Esc instead
    // (meta_sends_escape). The bytes keep their eighth bit all the same.
    // Ctrl-S and Ctrl-Q are keys here, not flow control; CR and LF arrive as
    // typed (Enter and Ctrl-J); Ctrl-\ is the character 28, not a quit signal.
    struct termios t {};
    if (tcgetattr(STDIN_FILENO, &t) == 0) {
        t.c_iflag &= static_cast<tcflag_t>(~(IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP));
        t.c_cc[VQUIT] = _POSIX_VDISABLE;
        tcsetattr(STDIN_FILENO, TCSANOW, &t);
    }
    def_prog_mode();
    // Curses reads no keys here, so it never sends the keypad modes itself.
    keypad_modes(true);
    wrap_suspend();
}

void keypad_modes(bool on) {
    std::fflush(stdout);
    write_bytes(on ? keypad_on : keypad_off);
}

void lend_suspend() {
    struct sigaction plain {};
    plain.sa_handler = SIG_DFL;
    sigemptyset(&plain.sa_mask);
    suspend_lent = false;
    if (sigaction(SIGTSTP, nullptr, &lent_suspend) != 0) return;
    if (lent_suspend.sa_handler == SIG_IGN) return; // ignored stays ignored
    suspend_lent = sigaction(SIGTSTP, &plain, nullptr) == 0;
}

void take_suspend_back() {
    if (suspend_lent) sigaction(SIGTSTP, &lent_suspend, nullptr);
    suspend_lent = false;
}

void remember_scroll_region(const std::string& bytes) {
    region.clear();
    if (bytes.size() >= sizeof region.data) return;
    region.append(bytes.c_str());
}

void remember_rows(int rows) {
    last_row.clear();
    const char* smcup = terminal_string("smcup");
    const char* cup = terminal_string("cup");
    if (rows <= 0 || cup == nullptr || (smcup != nullptr && *smcup != 0)) return;
    last_row.append_capability(tiparm(cup, rows - 1, 0));
}

void leave_page_on_abort(bool leave) {
    page_on_abort = leave;
}

int wake_fd() {
    return wake[0];
}

bool take_wakeups() {
    char buf[64];
    bool woken = false;
    if (wake[0] < 0) return false;
    while (read(wake[0], buf, sizeof buf) > 0)
        woken = true;
    return woken;
}

void forget_terminal() {
    for (int sig : fatal_signals)
        signal(sig, SIG_DFL);
}

} // namespace terminal
