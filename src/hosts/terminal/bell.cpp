// The console's bell as the terminal's own: audible where the terminal has a
// bell, else its visible flash (curses chooses).
#include "host_state.h"

namespace terminal {

void TerminalHost::bell() {
    beep();
}

} // namespace terminal
