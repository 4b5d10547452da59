// Key records to BIOS key words. The record carries what the PC's keyboard
// gave its BIOS (the scan code of the key, its character in the layout in
// use), so a typed ASCII character keeps the record's own scan code; the keys
// whose word depends on the modifiers (cursor and editing keys, function
// keys, Alt with a key, the keypad) go through the key tables.
#include "key_record.h"

#include "keymap.h"
#include <quorvandine/cp437.h>

namespace console {
namespace {

using keys::TermKey;

struct SpecialKey {
    WORD vk;
    TermKey key;
};
constexpr SpecialKey special_keys[] = {
    {VK_UP, TermKey::Up},         {VK_DOWN, TermKey::Down},     {VK_LEFT, TermKey::Left},
    {VK_RIGHT, TermKey::Right},   {VK_HOME, TermKey::Home},     {VK_END, TermKey::End},
    {VK_PRIOR, TermKey::PageUp},  {VK_NEXT, TermKey::PageDown}, {VK_INSERT, TermKey::Insert},
    {VK_DELETE, TermKey::Delete}, {VK_F1, TermKey::F1},         {VK_F2, TermKey::F2},
    {VK_F3, TermKey::F3},         {VK_F4, TermKey::F4},         {VK_F5, TermKey::F5},
    {VK_F6, TermKey::F6},         {VK_F7, TermKey::F7},         {VK_F8, TermKey::F8},
    {VK_F9, TermKey::F9},         {VK_F10, TermKey::F10},       {VK_F11, TermKey::F11},
    {VK_F12, TermKey::F12},
};

// The keypad's own keys with NumLock on, by the character each types.
char keypad_char(WORD vk) {
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return static_cast<char>('0' + (vk - VK_NUMPAD0));
    switch (vk) {
    case VK_DECIMAL: return '.';
    case VK_ADD: return '+';
    case VK_SUBTRACT: return '-';
    case VK_MULTIPLY: return '*';
    case VK_DIVIDE: return '/';
    default: return 0;
    }
}

bool is_modifier(WORD vk) {
    switch (vk) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_LSHIFT:
    case VK_RSHIFT:
    case VK_LCONTROL:
    case VK_RCONTROL:
    case VK_LMENU:
    case VK_RMENU:
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL:
    case VK_LWIN:
    case VK_RWIN:
    case VK_APPS: return true;
    default: return false;
    }
}

// The ASCII character of the key under Alt: the record's own, or, when the
// console gives none, the letter or digit its virtual key names.
std::uint8_t alt_char(const KEY_EVENT_RECORD& k) {
    const wchar_t ch = k.uChar.UnicodeChar;
    if (ch > 0 && ch < 0x80) return static_cast<std::uint8_t>(ch);
    const WORD vk = k.wVirtualKeyCode;
    if (vk >= 'A' && vk <= 'Z') return static_cast<std::uint8_t>(vk - 'A' + 'a');
    if (vk >= '0' && vk <= '9') return static_cast<std::uint8_t>(vk);
    switch (vk) {
    case VK_RETURN: return '\r';
    case VK_TAB: return '\t';
    case VK_SPACE: return ' ';
    case VK_ESCAPE: return 0x1B;
    default: return 0;
    }
}

// The character the console hands over on Alt's release: what Alt and the
// keypad's digits composed, or a pasted character the layout has no key for.
// The PC's BIOS gives such a character with scan code 0.
std::uint16_t composed_word(wchar_t ch) {
    if (ch > 0 && ch < 0x80) return static_cast<std::uint16_t>(ch);
    const int code = pc::unicode_to_cp437(static_cast<char32_t>(ch));
    return code < 0 ? 0 : static_cast<std::uint16_t>(code);
}

} // namespace

std::uint16_t pc_key_word(const KEY_EVENT_RECORD& k) {
    // Only Alt's release carries a character of its own; every other release
    // repeats its key's press (or a pasted character's), which has been taken.
    if (!k.bKeyDown) return k.wVirtualKeyCode == VK_MENU ? composed_word(k.uChar.UnicodeChar) : 0;
    if (is_modifier(k.wVirtualKeyCode)) return 0;
    const DWORD state = k.dwControlKeyState;
    const wchar_t ch = k.uChar.UnicodeChar;
    // AltGr arrives as right Alt with left Ctrl; what it types is a character.
    const bool altgr = (state & RIGHT_ALT_PRESSED) != 0 && (state & LEFT_CTRL_PRESSED) != 0 &&
                       ch >= 0x20 && ch != 0x7F;
    unsigned mods = 0;
    if ((state & SHIFT_PRESSED) != 0) mods |= keys::mod_shift;
    if (!altgr && (state & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED)) != 0) mods |= keys::mod_ctrl;
    if (!altgr && (state & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED)) != 0) mods |= keys::mod_alt;
    const WORD vk = k.wVirtualKeyCode;

    for (const SpecialKey& s : special_keys)
        if (s.vk == vk) return keys::bios_key_for(s.key, mods);
    if (vk == VK_RETURN && (state & ENHANCED_KEY) != 0)
        return keys::bios_key_for(TermKey::KeypadEnter, mods);
    // The keys that are characters to the tables, whatever the record's
    // character (some consoles give Esc none).
    if (vk == VK_BACK) return keys::bios_key_for_modified(0x08, mods);
    if (vk == VK_TAB) return keys::bios_key_for_modified('\t', mods);
    if (vk == VK_ESCAPE) return keys::bios_key_for_modified(0x1B, mods);
    if (const char c = keypad_char(vk); c != 0 && (mods & keys::mod_alt) == 0)
        return keys::bios_key_for_keypad(c);
    // Alt with the keypad's digits composes a character, given on Alt's
    // release; the digits themselves are no keys, as on the PC.
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return 0;
    if ((mods & keys::mod_alt) != 0) return keys::bios_key_for_alt(alt_char(k));

    // Ctrl with a key the console gives no character for (Ctrl-2 always,
    // Ctrl-6 and Ctrl-minus on some layouts): the tables' word for the key's
    // own character.
    if (ch == 0 && (mods & keys::mod_ctrl) != 0) {
        if (vk >= '0' && vk <= '9')
            return keys::bios_key_for_modified(static_cast<std::uint8_t>(vk), mods);
        if (vk == VK_OEM_MINUS) return keys::bios_key_for_modified('-', mods);
    }
    if (ch == 0) return 0;
    if (ch < 0x80) {
        const auto c = static_cast<std::uint8_t>(ch);
        const std::uint16_t table = keys::bios_key_for_char(c);
        // DEL is Backspace's character on a terminal, not the PC's.
        if (k.wVirtualScanCode == 0 || k.wVirtualScanCode > 0x58 || c == 0x7F) return table;
        return static_cast<std::uint16_t>((k.wVirtualScanCode << 8) | (table & 0xFF));
    }
    const int code = pc::unicode_to_cp437(static_cast<char32_t>(ch));
    return code < 0 ? 0 : keys::bios_key_for_char(static_cast<std::uint8_t>(code));
}

bool pasted_line_feed(const KEY_EVENT_RECORD& k, bool& after_cr) {
    // Releases and modifiers (wine's Ctrl around its LF) come between.
    if (!k.bKeyDown || is_modifier(k.wVirtualKeyCode)) return false;
    const bool folded = after_cr && k.uChar.UnicodeChar == L'\n';
    after_cr = !folded && k.uChar.UnicodeChar == L'\r';
    return folded;
}

} // namespace console
