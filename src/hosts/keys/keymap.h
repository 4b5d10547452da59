// Keys to BIOS key words (scan code in the high byte, character code in the
// low byte), as a PC keyboard with the US layout gives them. Keys the PC has
// only on its enhanced keyboard (F11, F12, Ctrl and Alt with the cursor keys)
// get that keyboard's words.
//
// Host-neutral: no curses, no terminal, no browser. Every host turns its own
// key events into a TermKey or a character, with modifier bits, and asks
// these functions for the word; a result of 0 means the PC has no word for
// that combination, and the host drops the key.
#pragma once

#include <cstdint>

namespace keys {

// Keys that carry no character of their own. Backspace, Tab, Enter, Esc and
// Space are characters here (0x08 or 0x7F, '\t', '\r', 0x1B, ' '): see
// bios_key_for_modified.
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
// taken as Alt: the PC has no other. Lower case on purpose: some platform
// headers define MOD_SHIFT and MOD_ALT as macros.
inline constexpr unsigned mod_shift = 1, mod_alt = 2, mod_ctrl = 4, mod_meta = 8;

// The word of Ctrl-L. The PC gives it to the program like any key; a host
// may keep it for itself instead (the terminal host repaints with it).
inline constexpr std::uint16_t ctrl_l_word = 0x260C;

// The key word of a typed character: ASCII and control bytes (CR is Enter,
// LF is Ctrl-J, BS and DEL are Backspace, 0 is Ctrl-2) with their scan codes,
// and CP437 codes 0x80..0xFF with scan code 0. Never 0.
std::uint16_t bios_key_for_char(std::uint8_t ch);

// The key word of a special key with modifiers (mod_ bits; others are
// ignored): character 0 with its scan code, or Enter's character for the
// keypad's Enter (LF with Ctrl). With several modifiers Alt counts before
// Ctrl before Shift, as on the PC; Shift leaves the cursor and editing keys
// as they are. Never 0.
std::uint16_t bios_key_for(TermKey key, unsigned mods = 0);

// The key word of Alt with a typed character (character 0 and the scan code
// of its key; Alt with a shifted character is Alt with its key), Enter,
// Backspace, Tab or Space; 0 for other control characters and for codes
// above 0x7E, which the PC has no Alt word for.
std::uint16_t bios_key_for_alt(std::uint8_t ch);

// The key word of a character key pressed with modifiers (mod_ bits; others
// are ignored), for hosts that report the key and its modifiers apart.
// `ch` is what the key types without Ctrl and Alt (a letter in either case,
// a digit or sign, Space, or 0x08 / 0x7F, '\t', '\r', 0x1B for Backspace,
// Tab, Enter and Esc); CP437 codes 0x80..0xFF stand for themselves.
// - none: bios_key_for_char(ch).
// - Alt or Meta, with or without the others: bios_key_for_alt(ch) (Ctrl-Alt-A
//   is Alt-A); Esc stays Esc.
// - Ctrl: a letter gives 1..26; '[' 27, '\' 28, ']' 29, '6' 30, '-' 31,
//   '2' the word of character 0, each also by its shifted character ('{',
//   '|', '}', '^', '_', '@'); Space gives Space, Tab 0x9400, Enter LF (10),
//   Backspace DEL (127), Esc Esc.
// - Shift alone: a letter gives its capital, Tab is BackTab (0x0F00),
//   Backspace BS (8), Enter CR (13); every other character itself.
// 0 for anything else: Ctrl with another character, or Alt with a character
// it has no word for.
std::uint16_t bios_key_for_modified(std::uint8_t ch, unsigned mods);

// The key word of a key of the numeric keypad by the character it types
// ('0'..'9', '.', '+', '-', '*', '/', ',', '=', '\r' for Enter), with the
// keypad's scan code; 0 for any other character.
std::uint16_t bios_key_for_keypad(char ch);

} // namespace keys
