// The hand-over to a child program (the shell escape): the terminal in the
// modes the program found it in, on the normal screen, then taken back.
// Owns nothing of its own; calls curses, drawing and the exit-time page.
#include "host_state.h"

#include <term.h>

namespace terminal {

// The child runs on the normal screen; it starts with the page there, so the
// message shown before it stays in sight.
void TerminalHost::before_child() {
    present();
    def_prog_mode();
    give_back_screen();
    lend_size();
    if (!uses_alternate_screen()) return;
    const char* clear = tigetstr("clear");
    if (clear != nullptr && clear != reinterpret_cast<char*>(-1)) putp(clear);
    write_page();
}

void TerminalHost::after_child() {
    take_size_back();
    reset_prog_mode();
    force_ = true;
    present();
}

} // namespace terminal
