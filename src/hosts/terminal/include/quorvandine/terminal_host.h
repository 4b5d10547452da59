// The real terminal as the PC's screen and keyboard, through ncursesw.
#pragma once

namespace terminal {

// Whether attach would take the terminal over: standard input and output are
// a terminal, TERM names one that can address the cursor (or one without a
// description, which attach runs with the nearest one there is), and no
// terminal is attached yet. Changes nothing: a program may ask first and use
// another host when the answer is false.
bool available();

// Takes over the terminal and attaches it to the PC. When standard input or
// output is not a terminal, or TERM names none that can address the cursor,
// prints one line saying so on standard error and exits with status 1. A
// TERM without a description of its own runs with the nearest one
// (xterm-256color for xterm's kin, screen for screen's and tmux's, else
// vt100), named on standard error when the program ends. Attaching a second
// time is refused the same way, through the ordinary end (the terminal given
// back first). The terminal is given back however the program ends.
void attach(const char* program_name);

} // namespace terminal
