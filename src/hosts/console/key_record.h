// A console key record as the PC's BIOS would report the key: the word its
// keyboard service gives (scan code high, character low).
#pragma once

#include <cstdint>

#include <windows.h>

namespace console {

// The key word of a key-down record, or 0 when the record gives the PC no key
// (a key released, a modifier alone, a character the code page lacks). Its
// repeat count is the caller's to honour.
std::uint16_t pc_key_word(const KEY_EVENT_RECORD& key);

} // namespace console
