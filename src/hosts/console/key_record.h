// A console key record as the PC's BIOS would report the key: the word its
// keyboard service gives (scan code high, character low).
#pragma once

#include <cstdint>

#include <windows.h>

namespace console {

// The key word of a key record, or 0 when the record gives the PC no key (a
// key released, a modifier alone, a keypad digit under Alt, a character the
// code page lacks). Alt's release gives the character the console composed
// (Alt and keypad digits) or pasted with it, with scan code 0 as on the PC.
// Its repeat count is the caller's to honour.
std::uint16_t pc_key_word(const KEY_EVENT_RECORD& key);

// Whether the record is the line feed of a pasted line break, to be dropped so
// that CR LF is the one Enter: a press typing LF (wine's console gives it as
// Ctrl-Enter, or as a key of its own) whose key press before it, in the same
// burst of records, typed CR. `after_cr` carries that from record to record:
// false at the start of each burst. A line feed on its own (Ctrl-J, Ctrl-Enter)
// stays a key.
bool pasted_line_feed(const KEY_EVENT_RECORD& key, bool& after_cr);

} // namespace console
