// Terminal keys to BIOS key words (scan code in the high byte, character code
// in the low byte), as a PC keyboard with the US layout gives them. Keys the
// PC has only on its enhanced keyboard (F11, F12, Ctrl and Alt with the
// cursor keys) get that keyboard's words.
#pragma once

#include <cstdint>

// Keys a terminal reports that carry no character of their own.
enum class TermKey {
    Up,
    Down,
    Left,
    Right,
    Home,
    End,
    PageUp,
    PageDown,
    Insert,
    Delete,
    BackTab,
    KeypadEnter,
    Backspace,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
};

// Modifier bits, as xterm counts them in its parameter (less one). Meta is
// taken as Alt: the PC has no other.
constexpr unsigned MOD_SHIFT = 1, MOD_ALT = 2, MOD_CTRL = 4, MOD_META = 8;

// The key word of a typed character: ASCII and control bytes (CR is Enter,
// LF is Ctrl-J, BS and DEL are Backspace) with their scan codes, and CP437
// codes 0x80..0xFF with scan code 0.
std::uint16_t bios_key_for_char(std::uint8_t ch);

// The key word of a special key with modifiers (MOD_ bits): character 0 with
// its scan code, or the character key it stands for (keypad Enter,
// Backspace). With several modifiers Alt counts before Ctrl before Shift, as
// on the PC; Shift leaves the cursor and editing keys as they are.
std::uint16_t bios_key_for(TermKey key, unsigned mods = 0);

// The key word of Alt with a typed character (character 0 and the scan code
// of its key; Alt with a shifted character is Alt with its key), Enter,
// Backspace, Tab or Space; 0 for other control characters and for codes
// above 0x7E, which the PC has no Alt word for.
std::uint16_t bios_key_for_alt(std::uint8_t ch);

// The key word of a key of the numeric keypad by the character it types
// ('0'..'9', '.', '+', '-', '*', '/', ',', '=', '\r' for Enter), with the
// keypad's scan code; 0 for any other character.
std::uint16_t bios_key_for_keypad(char ch);
