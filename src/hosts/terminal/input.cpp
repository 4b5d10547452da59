// Key input: the terminal's bytes, read from standard input as they come,
// through the key decoder into the core's queue of BIOS key words; the wait
// on the terminal, which ends early on a resize or a resume (when to wait,
// and to draw first, is the core's); the end of the program when the
// terminal is gone. Owns decoder_ and last_byte_ (Ctrl-L:
// repaint_from_scratch); calls the key decoder, the terminal description's
// key strings and modes.h (the wake-up descriptor).
//
// This is the terminal's one reader: curses reads no keys (the keypad modes
// it would keep up are modes.cpp's). The bytes are read with read() because
// only it tells a lost terminal (end of input, an error) from no input.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <string>
#include <unistd.h>

#include "host_state.h"
#include "modes.h"
#include "signal_keys.h"
#include "terminfo.h"

namespace terminal {
namespace {

using Clock = std::chrono::steady_clock;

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
    add_description_keys(decoder_);
}

void TerminalHost::take_bytes(const std::uint8_t* bytes, long count) {
    for (long i = 0; i < count; ++i)
        decoder_.feed(bytes[i]);
    last_byte_ = Clock::now();
}

void TerminalHost::read_input(hosts::KeyQueue& keys) {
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
    const int delay = decoder_.delay_ms();
    if (delay >= 0 && Clock::now() - last_byte_ >= std::chrono::milliseconds(delay))
        decoder_.no_more_bytes();
    for (std::uint16_t key = 0; decoder_.take(key);) {
        if (key == keys::ctrl_l_word)
            repaint_from_scratch(); // the host keeps Ctrl-L for itself: no key
        else if (const int sig = signal_for_key(key))
            kill(0, sig); // an encoded Ctrl-C or Ctrl-Z does what its plain byte does
        else
            keys.push(key);
    }
}

void TerminalHost::wait_for_terminal(int row, int col) {
    const std::string answer =
        "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "R";
    std::fputs("\x1b[6n", stdout);
    std::fflush(stdout);
    std::string got;
    const auto until = Clock::now() + std::chrono::seconds(1);
    for (;;) {
        const std::size_t at = got.find(answer);
        if (at != std::string::npos) {
            got.erase(at, answer.size());
            break;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
        struct pollfd p {};
        p.fd = STDIN_FILENO;
        p.events = POLLIN;
        if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
        char buf[256];
        const ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
        if (n <= 0) break; // a lost terminal shows at the next read
        got.append(buf, static_cast<std::size_t>(n));
    }
    if (!got.empty())
        take_bytes(reinterpret_cast<const std::uint8_t*>(got.data()),
                   static_cast<long>(got.size()));
}

void TerminalHost::wait_for_input(int timeout_ms) {
    if (const int delay = decoder_.delay_ms(); delay >= 0) {
        const auto waited =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - last_byte_);
        const long left = delay - static_cast<long>(waited.count());
        if (left < timeout_ms) timeout_ms = left < 0 ? 0 : static_cast<int>(left);
    }
    // A resize or a resume wakes the descriptor beside the terminal, so one
    // that comes just before the wait ends it at once too.
    struct pollfd p[2] = {{STDIN_FILENO, POLLIN, 0}, {wake_fd(), POLLIN, 0}};
    poll(p, wake_fd() >= 0 ? 2 : 1, timeout_ms);
    take_wakeups();
}

} // namespace terminal
