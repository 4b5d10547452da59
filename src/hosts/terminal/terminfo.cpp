// One reading of the terminal description's strings; calls terminfo only.
#include "terminfo.h"

#include <curses.h>
#include <term.h>

namespace terminal {

const char* terminal_string(const char* name) {
    const char* s = tigetstr(name);
    return s == nullptr || s == reinterpret_cast<char*>(-1) ? nullptr : s;
}

} // namespace terminal
