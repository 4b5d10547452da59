// The Windows console as the PC's screen and keyboard.
#pragma once

namespace console {

// Takes over the console and attaches it to the PC. When standard input or
// output is not a console, prints one line saying so on standard error and
// exits with status 1. The console's buffer, title, modes and cursor are given
// back however the program ends.
void attach(const char* program_name);

} // namespace console
