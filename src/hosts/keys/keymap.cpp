// The PC's key words for terminal keys, characters and Alt (contract in
// keymap.h). Tables only: no state, no curses.
#include "keymap.h"

#include <cctype>

namespace keys {
namespace {

// The US layout's keys: scan code, unshifted and shifted character.
struct KeyRow {
    std::uint8_t scan;
    char plain, shifted;
};
// No character stands in two rows, so the order of the rows does not matter. Control characters
// and codes from 0x80 have none.
constexpr KeyRow rows[] = {
    {0x02, '1', '!'}, {0x03, '2', '@'},  {0x04, '3', '#'}, {0x05, '4', '$'}, {0x06, '5', '%'},
    {0x07, '6', '^'}, {0x08, '7', '&'},  {0x09, '8', '*'}, {0x0A, '9', '('}, {0x0B, '0', ')'},
    {0x0C, '-', '_'}, {0x0D, '=', '+'},  {0x10, 'q', 'Q'}, {0x11, 'w', 'W'}, {0x12, 'e', 'E'},
    {0x13, 'r', 'R'}, {0x14, 't', 'T'},  {0x15, 'y', 'Y'}, {0x16, 'u', 'U'}, {0x17, 'i', 'I'},
    {0x18, 'o', 'O'}, {0x19, 'p', 'P'},  {0x1A, '[', '{'}, {0x1B, ']', '}'}, {0x1E, 'a', 'A'},
    {0x1F, 's', 'S'}, {0x20, 'd', 'D'},  {0x21, 'f', 'F'}, {0x22, 'g', 'G'}, {0x23, 'h', 'H'},
    {0x24, 'j', 'J'}, {0x25, 'k', 'K'},  {0x26, 'l', 'L'}, {0x27, ';', ':'}, {0x28, '\'', '"'},
    {0x29, '`', '~'}, {0x2B, '\\', '|'}, {0x2C, 'z', 'Z'}, {0x2D, 'x', 'X'}, {0x2E, 'c', 'C'},
    {0x2F, 'v', 'V'}, {0x30, 'b', 'B'},  {0x31, 'n', 'N'}, {0x32, 'm', 'M'}, {0x33, ',', '<'},
    {0x34, '.', '>'}, {0x35, '/', '?'},  {0x39, ' ', ' '},
};

// The row of the key that types `ch`, or null.
const KeyRow* row_of(std::uint8_t ch) {
    for (const KeyRow& r : rows)
        if (r.plain == static_cast<char>(ch) || r.shifted == static_cast<char>(ch)) return &r;
    return nullptr;
}

// The scan code of the key that types `ch`, the same with and without Shift; 0 when no key in the
// table does.
std::uint8_t scan_code(std::uint8_t ch) {
    const KeyRow* r = row_of(ch);
    return r != nullptr ? r->scan : 0;
}

// The unshifted character of the key that types `ch`, or 0.
char base_char(std::uint8_t ch) {
    const KeyRow* r = row_of(ch);
    return r != nullptr ? r->plain : 0;
}

// Scan code in the high byte, character in the low one: 0x1E and 'a' give 0x1E61. `ch` must fit in
// 8 bits, or it would spill into the scan code.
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
    // Control codes with a key of their own must be picked out before the letter rule below, which
    // would give Tab (0x09) the scan code of 'i' and Esc (0x1B) that of '['.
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
    // The rest are Ctrl with a letter, 1 for 'a' upwards: 0x03 finds 'c', scan code 0x2E, and
    // gives 0x2E03.
    if (ch < 0x20) return word(scan_code(static_cast<std::uint8_t>('a' + ch - 1)), ch);
    if (ch < 0x80) return word(scan_code(ch), ch);
    return word(0, ch);
}

std::uint16_t bios_key_for(TermKey key, unsigned mods) {
    // When several modifiers are held, Alt wins over Ctrl and Ctrl over Shift; Meta counts as Alt.
    // The keys in edit_scans ignore Shift.
    const bool alt = (mods & (mod_alt | mod_meta)) != 0;
    const bool ctrl = (mods & mod_ctrl) != 0;
    const bool shift = (mods & mod_shift) != 0;
    for (const EditScans& e : edit_scans)
        if (e.key == key) return word(alt ? e.alt : ctrl ? e.ctrl : e.plain, 0);
    switch (key) {
    case TermKey::BackTab: return word(alt ? 0xA5 : 0x0F, 0);
    case TermKey::KeypadEnter: return alt ? word(0x1C, 0) : word(0x1C, ctrl ? '\n' : '\r');
    case TermKey::F11: return word(alt ? 0x8B : ctrl ? 0x89 : shift ? 0x87 : 0x85, 0);
    case TermKey::F12: return word(alt ? 0x8C : ctrl ? 0x8A : shift ? 0x88 : 0x86, 0);
    default: break;
    }
    // What is left must be F1 to F10, whose TermKey values have to be consecutive. Shift with F3
    // has n = 2, so 0x54 + 2 gives 0x5600. F11 and F12 are handled above because their scan codes
    // do not continue these runs.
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
    // Other control characters, Esc among them, and codes above 0x7E get 0, no word.
    if (ch <= 0x20 || ch > 0x7E) return 0;
    // Reducing to the unshifted character makes both characters of a key give one word: '('
    // becomes '9', and 0x78 + 8 gives 0x8000. Letters and the other signs keep their ordinary scan
    // code, so 'Q' gives 0x1000.
    const char base = std::isalpha(ch) ? static_cast<char>(std::tolower(ch)) : base_char(ch);
    if (base >= '1' && base <= '9') return word(0x78 + static_cast<unsigned>(base - '1'), 0);
    if (base == '0') return word(0x81, 0);
    if (base == '-') return word(0x82, 0);
    if (base == '=') return word(0x83, 0);
    return word(scan_code(static_cast<std::uint8_t>(base)), 0);
}

namespace {

// Ctrl with a character key (no Alt), or 0 where the PC has no word for it.
std::uint16_t ctrl_word(std::uint8_t ch) {
    // Plain and shifted characters of a key share a case. Ctrl-2 gives 0x0300, whose character is
    // 0 but which still differs from the 0 that means no word.
    switch (ch) {
    case '\t': return word(0x94, 0);
    case '\r': return word(0x1C, '\n');
    case 0x08:
    case 0x7F: return word(0x0E, 0x7F);
    case 0x1B: return bios_key_for_char(ch);
    case ' ': return word(0x39, ' ');
    case '2':
    case '@': return bios_key_for_char(0);
    case '6':
    case '^': return bios_key_for_char(0x1E);
    case '-':
    case '_': return bios_key_for_char(0x1F);
    default: break;
    }
    // The distance from '@' is the control code: 'c' becomes 'C', 0x43 - 0x40 = 3, and
    // bios_key_for_char adds the scan code.
    if (std::isalpha(ch))
        return bios_key_for_char(static_cast<std::uint8_t>(std::toupper(ch) - '@'));
    if (ch == '[' || ch == '{') return word(0x1A, 0x1B); // Esc's character, its own key
    // The low five bits are the control code for either character of the key: '\\' (0x5C) and '|'
    // (0x7C) both give 0x1C.
    if (ch == '\\' || ch == '|' || ch == ']' || ch == '}')
        return bios_key_for_char(static_cast<std::uint8_t>(ch & 0x1F));
    return 0;
}

} // namespace

std::uint16_t bios_key_for_modified(std::uint8_t ch, unsigned mods) {
    // Codes from 0x80 have no key in the table, so they pass without a scan code and cannot be
    // combined with Alt, Meta or Ctrl. Leaving here also keeps them from the letter tests further
    // down.
    if (ch >= 0x80) return (mods & (mod_alt | mod_meta | mod_ctrl)) != 0 ? 0 : word(0, ch);
    // Alt is tested before Ctrl, as in bios_key_for. Esc keeps its plain word, since
    // bios_key_for_alt would return 0 for it.
    if ((mods & (mod_alt | mod_meta)) != 0)
        return ch == 0x1B ? bios_key_for_char(ch) : bios_key_for_alt(ch);
    if ((mods & mod_ctrl) != 0) return ctrl_word(ch);
    // Shift raises letters and turns Tab into BackTab. Signs are taken as already shifted: '!'
    // stays '!', and '1' stays '1'.
    if ((mods & mod_shift) != 0) {
        switch (ch) {
        case '\t': return bios_key_for(TermKey::BackTab);
        case 0x7F: return bios_key_for_char(0x08);
        default: break;
        }
        if (std::islower(ch)) return bios_key_for_char(static_cast<std::uint8_t>(std::toupper(ch)));
    }
    return bios_key_for_char(ch);
}

// The scan code tells a keypad digit from the one in the top row: '7' gives 0x4737 here and 0x0837
// from bios_key_for_char. A character the keypad lacks gives 0.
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

} // namespace keys
