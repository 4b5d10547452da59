// Key input: the terminal's bytes, read from standard input as they come,
// through the key decoder into a queue of BIOS key words; the waits of the
// key read and the idle interrupt; the end of the program when the terminal
// is gone. Owns keys_, decoder_ and last_byte_; calls the key decoder,
// curses (the terminal description's key strings) and drawing (present, and
// a full repaint for Ctrl-L).
//
// The bytes are read here rather than through curses because only read()
// tells a lost terminal (end of input, an error) from no input, which curses
// folds into one ERR. Curses is still asked for a key once the bytes are
// read: that is how it keeps the terminal in keypad-transmit mode (after a
// suspend or a child too); a resize is the drawing's to follow. A byte that
// comes just then is read by curses; a key it decodes from such bytes is
// turned back into them (keybound), so the decoder sees every byte in order.
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string>
#include <unistd.h>

#include "host_state.h"
#include "terminfo.h"

#include <term.h>

namespace terminal {
namespace {

using keys::TermKey;

constexpr int IDLE_WAIT_MS = 250;

using Clock = std::chrono::steady_clock;

// The terminal description's key strings, beside the forms the decoder
// knows for every terminal.
struct KeyCap {
    const char* name;
    TermKey key;
    unsigned mods;
};
constexpr KeyCap key_caps[] = {
    {"kcuu1", TermKey::Up, 0},     {"kcud1", TermKey::Down, 0},   {"kcub1", TermKey::Left, 0},
    {"kcuf1", TermKey::Right, 0},  {"khome", TermKey::Home, 0},   {"kend", TermKey::End, 0},
    {"kpp", TermKey::PageUp, 0},   {"knp", TermKey::PageDown, 0}, {"kich1", TermKey::Insert, 0},
    {"kdch1", TermKey::Delete, 0}, {"kcbt", TermKey::BackTab, 0}, {"kent", TermKey::KeypadEnter, 0},
    {"ka1", TermKey::Home, 0},     {"ka3", TermKey::PageUp, 0},   {"kc1", TermKey::End, 0},
    {"kc3", TermKey::PageDown, 0}, {"kf1", TermKey::F1, 0},       {"kf2", TermKey::F2, 0},
    {"kf3", TermKey::F3, 0},       {"kf4", TermKey::F4, 0},       {"kf5", TermKey::F5, 0},
    {"kf6", TermKey::F6, 0},       {"kf7", TermKey::F7, 0},       {"kf8", TermKey::F8, 0},
    {"kf9", TermKey::F9, 0},       {"kf10", TermKey::F10, 0},     {"kf11", TermKey::F11, 0},
    {"kf12", TermKey::F12, 0},
};

// The Shift keys (kLFT, kUP, …) and, with xterm's modifier number after
// the name, Alt (3) and Ctrl (5).
struct ModifiedCap {
    const char* name;
    TermKey key;
};
constexpr ModifiedCap modified_caps[] = {
    {"kUP", TermKey::Up},      {"kDN", TermKey::Down},      {"kLFT", TermKey::Left},
    {"kRIT", TermKey::Right},  {"kHOM", TermKey::Home},     {"kEND", TermKey::End},
    {"kPRV", TermKey::PageUp}, {"kNXT", TermKey::PageDown}, {"kIC", TermKey::Insert},
    {"kDC", TermKey::Delete},
};

// The terminal is gone: the program ends as a hang-up ends it, through the
// same handler (modes and screen given back where the terminal still is).
[[noreturn]] void end_as_hang_up() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGHUP);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(SIGHUP);
    _exit(128 + SIGHUP); // SIGHUP was ignored
}

} // namespace

void TerminalHost::start_input() {
    decoder_ = KeyDecoder(utf8_, esc_delay_from(std::getenv("ESCDELAY")));
    for (const KeyCap& c : key_caps)
        if (const char* s = terminal_string(c.name)) decoder_.add_sequence(s, c.key, c.mods);
    for (const ModifiedCap& c : modified_caps) {
        if (const char* s = terminal_string(c.name))
            decoder_.add_sequence(s, c.key, keys::mod_shift);
        for (const char* m : {"3", "5"}) {
            const std::string name = std::string(c.name) + m;
            if (const char* s = terminal_string(name.c_str()))
                decoder_.add_sequence(s, c.key, m[0] == '3' ? keys::mod_alt : keys::mod_ctrl);
        }
    }
}

void TerminalHost::take_bytes(const std::uint8_t* bytes, long count) {
    for (long i = 0; i < count; ++i)
        decoder_.feed(bytes[i]);
    last_byte_ = Clock::now();
}

void TerminalHost::pump() {
    std::uint8_t buf[512];
    for (;;) {
        struct pollfd p {};
        p.fd = STDIN_FILENO;
        p.events = POLLIN;
        if (poll(&p, 1, 0) <= 0) break;
        const ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
        if (n > 0) {
            take_bytes(buf, n);
            if (static_cast<std::size_t>(n) < sizeof buf) break;
            continue;
        }
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) break;
        end_as_hang_up(); // end of input, or a read error: no terminal any more
    }
    for (int r = wgetch(stdscr); r != ERR; r = wgetch(stdscr)) {
        if (r >= 0 && r <= 0xFF) {
            const auto b = static_cast<std::uint8_t>(r);
            take_bytes(&b, 1);
        } else if (char* s = keybound(r, 0)) {
            take_bytes(reinterpret_cast<const std::uint8_t*>(s), static_cast<long>(std::strlen(s)));
            std::free(s);
        }
    }
    const int delay = decoder_.delay_ms();
    if (delay >= 0 && Clock::now() - last_byte_ >= std::chrono::milliseconds(delay))
        decoder_.no_more_bytes();
    for (std::uint16_t key = 0; decoder_.take(key);) {
        if (key == keys::ctrl_l_word)
            force_ = true; // repaints the whole terminal from video memory; no key
        else
            keys_.push_back(key);
    }
}

void TerminalHost::wait_for_input(int timeout_ms) {
    if (const int delay = decoder_.delay_ms(); delay >= 0) {
        const auto waited =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - last_byte_);
        const long left = delay - static_cast<long>(waited.count());
        if (left < timeout_ms) timeout_ms = left < 0 ? 0 : static_cast<int>(left);
    }
    struct pollfd p {};
    p.fd = STDIN_FILENO;
    p.events = POLLIN;
    poll(&p, 1, timeout_ms); // a signal (a resize) ends the wait early, as it should
}

bool TerminalHost::key_waiting() {
    if (keys_.empty()) pump();
    return !keys_.empty();
}

std::uint16_t TerminalHost::read_key() {
    while (!key_waiting()) {
        present();
        wait_for_input(IDLE_WAIT_MS);
    }
    const std::uint16_t key = keys_.front();
    keys_.pop_front();
    return key;
}

void TerminalHost::idle(int) {
    if (key_waiting()) return;
    present();
    wait_for_input(IDLE_WAIT_MS);
}

} // namespace terminal
