// The PC's key words for terminal keys, characters and Alt (contract in
// keymap.h). Tables only: no state, no curses.
#include "keymap.h"

#include <cctype>

namespace {

// Scan codes of the US layout's keys, indexed by the unshifted and shifted
// characters they type.
constexpr const char* rows[] = {
    "\x02"
    "1!",
    "\x03"
    "2@",
    "\x04"
    "3#",
    "\x05"
    "4$",
    "\x06"
    "5%",
    "\x07"
    "6^",
    "\x08"
    "7&",
    "\x09"
    "8*",
    "\x0A"
    "9(",
    "\x0B"
    "0)",
    "\x0C"
    "-_",
    "\x0D"
    "=+",
    "\x10"
    "qQ",
    "\x11"
    "wW",
    "\x12"
    "eE",
    "\x13"
    "rR",
    "\x14"
    "tT",
    "\x15"
    "yY",
    "\x16"
    "uU",
    "\x17"
    "iI",
    "\x18"
    "oO",
    "\x19"
    "pP",
    "\x1A"
    "[{",
    "\x1B"
    "]}",
    "\x1E"
    "aA",
    "\x1F"
    "sS",
    "\x20"
    "dD",
    "\x21"
    "fF",
    "\x22"
    "gG",
    "\x23"
    "hH",
    "\x24"
    "jJ",
    "\x25"
    "kK",
    "\x26"
    "lL",
    "\x27"
    ";:",
    "\x28"
    "'\"",
    "\x29"
    "`~",
    "\x2B"
    "\\|",
    "\x2C"
    "zZ",
    "\x2D"
    "xX",
    "\x2E"
    "cC",
    "\x2F"
    "vV",
    "\x30"
    "bB",
    "\x31"
    "nN",
    "\x32"
    "mM",
    "\x33"
    ",<",
    "\x34"
    ".>",
    "\x35"
    "/?",
    "\x39"
    "  ",
};

std::uint8_t scan_code(std::uint8_t ch) {
    for (const char* row : rows)
        if (row[1] == static_cast<char>(ch) || row[2] == static_cast<char>(ch))
            return static_cast<std::uint8_t>(row[0]);
    return 0;
}

// The unshifted character of the key that types `ch`, or 0.
char base_char(std::uint8_t ch) {
    for (const char* row : rows)
        if (row[1] == static_cast<char>(ch) || row[2] == static_cast<char>(ch)) return row[1];
    return 0;
}

constexpr std::uint16_t word(unsigned scan, unsigned ch) {
    return static_cast<std::uint16_t>((scan << 8) | ch);
}

// Scan codes of the cursor and editing keys: plain (and with Shift), with
// Ctrl, with Alt.
struct EditScans {
    TermKey key;
    std::uint8_t plain, ctrl, alt;
};
constexpr EditScans edit_scans[] = {
    {TermKey::Up, 0x48, 0x8D, 0x98},     {TermKey::Down, 0x50, 0x91, 0xA0},
    {TermKey::Left, 0x4B, 0x73, 0x9B},   {TermKey::Right, 0x4D, 0x74, 0x9D},
    {TermKey::Home, 0x47, 0x77, 0x97},   {TermKey::End, 0x4F, 0x75, 0x9F},
    {TermKey::PageUp, 0x49, 0x84, 0x99}, {TermKey::PageDown, 0x51, 0x76, 0xA1},
    {TermKey::Insert, 0x52, 0x92, 0xA2}, {TermKey::Delete, 0x53, 0x93, 0xA3},
};

} // namespace

std::uint16_t bios_key_for_char(std::uint8_t ch) {
    switch (ch) {
    case '\r': return word(0x1C, '\r');
    case 0x08:
    case 0x7F: return word(0x0E, 0x08);
    case '\t': return word(0x0F, '\t');
    case 0x1B: return word(0x01, 0x1B);
    case 0x00: return word(0x03, 0); // Ctrl-2
    case 0x1C: return word(0x2B, ch);
    case 0x1D: return word(0x1B, ch);
    case 0x1E: return word(0x07, ch);
    case 0x1F: return word(0x0C, ch);
    default: break;
    }
    if (ch < 0x20) return word(scan_code(static_cast<std::uint8_t>('a' + ch - 1)), ch);
    if (ch < 0x80) return word(scan_code(ch), ch);
    return word(0, ch);
}

std::uint16_t bios_key_for(TermKey key, unsigned mods) {
    const bool alt = (mods & (MOD_ALT | MOD_META)) != 0;
    const bool ctrl = (mods & MOD_CTRL) != 0;
    const bool shift = (mods & MOD_SHIFT) != 0;
    for (const EditScans& e : edit_scans)
        if (e.key == key) return word(alt ? e.alt : ctrl ? e.ctrl : e.plain, 0);
    switch (key) {
    case TermKey::BackTab: return word(alt ? 0xA5 : 0x0F, 0);
    case TermKey::KeypadEnter: return alt ? word(0x1C, 0) : word(0x1C, ctrl ? '\n' : '\r');
    case TermKey::Backspace: return alt ? word(0x0E, 0) : word(0x0E, ctrl ? 0x7F : 0x08);
    case TermKey::F11: return word(alt ? 0x8B : ctrl ? 0x89 : shift ? 0x87 : 0x85, 0);
    case TermKey::F12: return word(alt ? 0x8C : ctrl ? 0x8A : shift ? 0x88 : 0x86, 0);
    default: break;
    }
    const unsigned n = static_cast<unsigned>(static_cast<int>(key) - static_cast<int>(TermKey::F1));
    return word((alt ? 0x68 : ctrl ? 0x5E : shift ? 0x54 : 0x3B) + n, 0);
}

std::uint16_t bios_key_for_alt(std::uint8_t ch) {
    switch (ch) {
    case '\r': return word(0x1C, 0);
    case 0x08:
    case 0x7F: return word(0x0E, 0);
    case '\t': return word(0xA5, 0);
    case ' ': return word(0x39, 0);
    default: break;
    }
    if (ch <= 0x20 || ch > 0x7E) return 0;
    const char base = std::isalpha(ch) ? static_cast<char>(std::tolower(ch)) : base_char(ch);
    if (base >= '1' && base <= '9') return word(0x78 + static_cast<unsigned>(base - '1'), 0);
    if (base == '0') return word(0x81, 0);
    if (base == '-') return word(0x82, 0);
    if (base == '=') return word(0x83, 0);
    return word(scan_code(static_cast<std::uint8_t>(base)), 0);
}

std::uint16_t bios_key_for_keypad(char ch) {
    static constexpr struct {
        char ch;
        std::uint8_t scan;
    } keypad[] = {
        {'7', 0x47}, {'8', 0x48}, {'9', 0x49}, {'-', 0x4A},  {'4', 0x4B}, {'5', 0x4C},
        {'6', 0x4D}, {'+', 0x4E}, {'1', 0x4F}, {'2', 0x50},  {'3', 0x51}, {'0', 0x52},
        {'.', 0x53}, {'*', 0x37}, {'/', 0x35}, {'\r', 0x1C}, {',', 0x33}, {'=', 0x0D},
    };
    for (const auto& k : keypad)
        if (k.ch == ch) return word(k.scan, static_cast<unsigned char>(ch));
    return 0;
}
