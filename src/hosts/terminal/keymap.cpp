/*
 * Turns characters and special keys into BIOS key words, scan code in the high byte and character
 * code in the low one. The character and Alt lookups share one table of the US layout, while
 * special keys and Alt with a digit get their codes directly. Nothing is stored between calls, so
 * they can come in any order.
 */
#include "keymap.h"

#include <cctype>

namespace {

// Scan codes of the US layout's keys, indexed by the unshifted and shifted
// characters they type.
std::uint8_t scan_code(std::uint8_t ch) {
    // Each row is the scan code, then the key's two characters. The literals are split because a
    // hex escape takes every hex digit after it: "\x021!" would not be 0x02 followed by "1!".
    static constexpr const char* rows[] = {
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
    for (const char* row : rows)
        if (row[1] == static_cast<char>(ch) || row[2] == static_cast<char>(ch))
            return static_cast<std::uint8_t>(row[0]);
    return 0;
}

constexpr std::uint16_t word(unsigned scan, unsigned ch) {
    return static_cast<std::uint16_t>((scan << 8) | ch);
}

} // namespace

std::uint16_t bios_key_for_char(std::uint8_t ch) {
    switch (ch) {
    case '\r':
    case '\n': return word(0x1C, '\r');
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
    // Ctrl with a letter: 3 becomes 'c', scan code 0x2E, so the word is 0x2E03. Ctrl-H, I, J and M
    // never get here, as the switch has taken them as Backspace, Tab and Enter.
    if (ch < 0x20) return word(scan_code(static_cast<std::uint8_t>('a' + ch - 1)), ch);
    if (ch < 0x80) return word(scan_code(ch), ch);
    // Codes from 0x80 up have no key in the table, so the scan code is 0.
    return word(0, ch);
}

std::uint16_t bios_key_for(TermKey key) {
    switch (key) {
    case TermKey::Up: return word(0x48, 0);
    case TermKey::Down: return word(0x50, 0);
    case TermKey::Left: return word(0x4B, 0);
    case TermKey::Right: return word(0x4D, 0);
    case TermKey::Home: return word(0x47, 0);
    case TermKey::End: return word(0x4F, 0);
    case TermKey::PageUp: return word(0x49, 0);
    case TermKey::PageDown: return word(0x51, 0);
    case TermKey::Insert: return word(0x52, 0);
    case TermKey::Delete: return word(0x53, 0);
    case TermKey::BackTab: return word(0x0F, 0);
    case TermKey::KeypadEnter: return word(0x1C, '\r');
    case TermKey::Backspace: return word(0x0E, 0x08);
    case TermKey::F11: return word(0x85, 0);
    case TermKey::F12: return word(0x86, 0);
    default: break;
    }
    // F1 to F10 run from 0x3B to 0x44, which needs their enumerators to be consecutive. Any other
    // key without a case above would also land here and get a word computed from its position.
    const int n = static_cast<int>(key) - static_cast<int>(TermKey::F1);
    return word(0x3B + static_cast<unsigned>(n), 0);
}

std::uint16_t bios_key_for_alt(std::uint8_t ch) {
    if (std::isalpha(ch)) return word(scan_code(static_cast<std::uint8_t>(std::tolower(ch))), 0);
    // Alt with a digit has codes of its own, not the digit key's scan code: '5' gives 0x78 + 4,
    // the word 0x7C00. '0' is separate because its code follows that of '9'.
    if (ch >= '1' && ch <= '9') return word(0x78 + (ch - '1'), 0);
    if (ch == '0') return word(0x81, 0);
    if (ch == '-') return word(0x82, 0);
    if (ch == '=') return word(0x83, 0);
    // 0 means there is no word for this character with Alt.
    return 0;
}
