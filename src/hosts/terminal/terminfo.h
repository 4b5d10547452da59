// The terminal description's strings, as the files of this folder read them.
#pragma once

namespace terminal {

class KeyDecoder;

// The string capability `name` of the current terminal description, or null
// when the description lacks it (curses' "absent" and "not a string" alike).
const char* terminal_string(const char* name);

// At once, between curses' updates: the whole terminal cleared in its own colours
// (sgr0, then clear), however large it is. Curses clears only the rows it
// knows (at most the page's), and on a terminal without bce it writes
// blanks instead of clearing, which leaves what lies outside them.
void clear_whole_terminal();

// Tells `decoder` the key strings of the current terminal description: the
// cursor, editing and function keys, the keypad's, and the Shift, Alt and
// Ctrl forms of the cursor and editing keys that xterm-like descriptions name
// (kUP, kUP3, kUP5, ...).
void add_description_keys(KeyDecoder& decoder);

} // namespace terminal
