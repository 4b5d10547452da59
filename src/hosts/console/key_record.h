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

} // namespace console
