// The terminal description's strings, as the files of this folder read them.
#pragma once

namespace terminal {

// The string capability `name` of the current terminal description, or null
// when the description lacks it (curses' "absent" and "not a string" alike).
const char* terminal_string(const char* name);

} // namespace terminal
