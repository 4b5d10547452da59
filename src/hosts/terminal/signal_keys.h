// Keys that the terminal driver turns into signals. With ISIG set, the
// interrupt, quit and suspend characters (Ctrl-C, Ctrl-\ and Ctrl-Z as a
// rule) never reach the program as bytes; a terminal that encodes keys as
// sequences (CSI u, modifyOtherKeys) sends them as sequences instead, which
// the key decoder turns into those characters' words.
#pragma once

#include <cstdint>
#include <termios.h>

namespace terminal {

// The signal the driver would have raised for the character of `word`, had
// it come as its plain byte under `modes`: SIGINT, SIGQUIT or SIGTSTP; 0 for
// any other key, for a character the modes disable, and without ISIG.
int signal_for_key(std::uint16_t word, const termios& modes);

// The same under the modes standard input has now; 0 when it has none.
int signal_for_key(std::uint16_t word);

} // namespace terminal
