// The real terminal as the PC's screen and keyboard, through ncursesw.
#pragma once

namespace terminal {

// Takes over the terminal and attaches it to the PC. When standard input or
// output is not a terminal, or TERM names none that can address the cursor,
// prints one line saying so on standard error and exits with status 1.
// The terminal is given back however the program ends.
void attach(const char* program_name);

} // namespace terminal
