// Browser keys to BIOS key words: a keydown event's `code` (the key's place
// on the keyboard) and `key` (what it types, or the key's name) with its
// modifiers, as the PC's keyboard gives them. No browser needed to run it.
#pragma once

#include <cstdint>
#include <string_view>

namespace browser {

struct Modifiers {
    bool shift = false, ctrl = false, alt = false, meta = false;
};

// The key word of a keydown, or 0 when the PC has no word for it and the page
// leaves the key to the browser: modifier keys alone, dead keys and
// composition, the Meta (command) key with anything, Ctrl with a key the PC
// gives nothing for. Named keys (Enter, Tab, the arrows, F1..F12 ...) by
// `key`; the keypad by `code`, as the digit or sign it types (Num Lock on) or
// the cursor key it stands for (off); Alt and Ctrl with a letter, digit or
// sign by `code`, as on a US keyboard whatever the layout; any other typed
// character by `key`: ASCII as it stands, others as their CP437 code, or 0
// when the code page has none. Ctrl and Alt together with a character count
// as the character (AltGr on many keyboards).
std::uint16_t key_word(std::string_view code, std::string_view key, Modifiers mods);

} // namespace browser
