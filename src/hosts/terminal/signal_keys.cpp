// Keys the terminal driver turns into signals (contract in signal_keys.h).
// Reads the terminal's modes only; never sets them.
#include "signal_keys.h"

#include <csignal>
#include <unistd.h>

namespace terminal {

int signal_for_key(std::uint16_t word, const termios& modes) {
    const auto ch = static_cast<cc_t>(word & 0xFF);
    if ((modes.c_lflag & ISIG) == 0 || ch == 0 || ch == _POSIX_VDISABLE) return 0;
    if (ch == modes.c_cc[VINTR]) return SIGINT;
    if (ch == modes.c_cc[VQUIT]) return SIGQUIT;
    if (ch == modes.c_cc[VSUSP]) return SIGTSTP;
    return 0;
}

int signal_for_key(std::uint16_t word) {
    termios modes{};
    if (tcgetattr(STDIN_FILENO, &modes) != 0) return 0;
    return signal_for_key(word, modes);
}

} // namespace terminal
