// Browser keydown events to the PC's key words (contract in browser_keys.h),
// through the same tables as the terminal's keys. No state.
#include "browser_keys.h"

#include "keymap.h"
#include <quorvandine/cp437.h>

namespace browser {

namespace {

using keys::TermKey;

unsigned term_mods(Modifiers m) {
    return (m.shift ? keys::mod_shift : 0u) | (m.ctrl ? keys::mod_ctrl : 0u) |
           (m.alt ? keys::mod_alt : 0u);
}

// The character a key types on a US keyboard without Shift, by its place.
char us_char(std::string_view code) {
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
        return static_cast<char>(code[3] - 'A' + 'a');
    if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9')
        return code[5];
    static constexpr struct {
        std::string_view code;
        char ch;
    } signs[] = {
        {"Minus", '-'},      {"Equal", '='},     {"BracketLeft", '['}, {"BracketRight", ']'},
        {"Backslash", '\\'}, {"Semicolon", ';'}, {"Quote", '\''},      {"Backquote", '`'},
        {"Comma", ','},      {"Period", '.'},    {"Slash", '/'},       {"Space", ' '},
    };
    for (const auto& s : signs)
        if (s.code == code) return s.ch;
    return 0;
}

// The one Unicode character of `key` (UTF-8), or 0 for a key name or text of
// more than one character.
char32_t single_char(std::string_view key) {
    if (key.empty()) return 0;
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(key[i]); };
    std::size_t len = 1;
    char32_t cp = b(0);
    if (cp >= 0xF0) {
        len = 4;
        cp &= 0x07;
    } else if (cp >= 0xE0) {
        len = 3;
        cp &= 0x0F;
    } else if (cp >= 0xC0) {
        len = 2;
        cp &= 0x1F;
    } else if (cp >= 0x80) {
        return 0;
    }
    if (key.size() != len) return 0;
    for (std::size_t i = 1; i < len; ++i) {
        if ((b(i) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(i) & 0x3F);
    }
    return cp;
}

// Keys with a name instead of a character; 0 for none of them.
std::uint16_t named_key(std::string_view key, Modifiers m) {
    static constexpr struct {
        std::string_view name;
        TermKey key;
    } names[] = {
        {"ArrowUp", TermKey::Up},     {"ArrowDown", TermKey::Down},
        {"ArrowLeft", TermKey::Left}, {"ArrowRight", TermKey::Right},
        {"Home", TermKey::Home},      {"End", TermKey::End},
        {"PageUp", TermKey::PageUp},  {"PageDown", TermKey::PageDown},
        {"Insert", TermKey::Insert},  {"Delete", TermKey::Delete},
    };
    for (const auto& n : names)
        if (n.name == key) return keys::bios_key_for(n.key, term_mods(m));
    // The keys the PC counts as characters.
    static constexpr struct {
        std::string_view name;
        std::uint8_t ch;
    } chars[] = {{"Enter", '\r'}, {"Tab", '\t'}, {"Backspace", 0x08}, {"Escape", 0x1B}};
    for (const auto& c : chars)
        if (c.name == key) return keys::bios_key_for_modified(c.ch, term_mods(m));
    if (key.size() >= 2 && key.size() <= 3 && key[0] == 'F') {
        int n = 0;
        for (char c : key.substr(1)) {
            if (c < '0' || c > '9') return 0;
            n = n * 10 + (c - '0');
        }
        if (n >= 1 && n <= 12)
            return keys::bios_key_for(static_cast<TermKey>(static_cast<int>(TermKey::F1) + n - 1),
                                      term_mods(m));
    }
    return 0;
}

} // namespace

std::uint16_t key_word(std::string_view code, std::string_view key, Modifiers mods) {
    if (mods.meta) return 0;
    const char32_t ch = single_char(key);
    if (code.substr(0, 6) == "Numpad" && ch != 0 && !mods.alt && ch < 0x80)
        return keys::bios_key_for_keypad(static_cast<char>(ch));
    if (ch == 0) return named_key(key, mods);
    if (mods.ctrl != mods.alt) {
        const char base = us_char(code);
        return base == 0
                   ? 0
                   : keys::bios_key_for_modified(static_cast<std::uint8_t>(base), term_mods(mods));
    }
    if (ch >= 0x20 && ch < 0x7F) return keys::bios_key_for_char(static_cast<std::uint8_t>(ch));
    const int pc = pc::unicode_to_cp437(ch);
    return pc < 0 ? 0 : keys::bios_key_for_char(static_cast<std::uint8_t>(pc));
}

} // namespace browser
