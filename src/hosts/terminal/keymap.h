// Terminal keys to BIOS key words (scan code in the high byte, character code
// in the low byte), as a PC keyboard with the US layout gives them.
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

// The key word of a typed character: ASCII and control bytes (CR and LF are
// Enter, BS and DEL are Backspace) with their scan codes, and CP437 codes
// 0x80..0xFF with scan code 0.
std::uint16_t bios_key_for_char(std::uint8_t ch);

// The key word of a special key: character 0 with its scan code, or the
// character key it stands for (keypad Enter, Backspace).
std::uint16_t bios_key_for(TermKey key);

// The key word of Alt with a character (character 0, scan code), or 0 when the
// PC has no Alt code for it.
std::uint16_t bios_key_for_alt(std::uint8_t ch);
