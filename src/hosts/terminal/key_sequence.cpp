// The keys of whole CSI and SS3 sequences (contract in key_sequence.h):
// parameters and sub-parameters, xterm's and the CSI u encoding's modifiers,
// then the PC's word from keymap.h. No state.
#include "key_sequence.h"

#include <algorithm>
#include <vector>

#include "keymap.h"
#include <quorvandine/cp437.h>

namespace terminal {

using keys::bios_key_for;
using keys::mod_alt;
using keys::mod_ctrl;
using keys::mod_meta;
using keys::mod_shift;
using keys::TermKey;

namespace {

// The first of the CSI u encoding's codes for the keys of the keypad.
constexpr int KEYPAD_CODES = 57399;

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// A parameter with its sub-parameters (`value:sub:sub`); an empty field is 0.
struct Param {
    int value = 0;
    int sub[2] = {0, 0};
    int subs = 0;
};

// The parameters of a sequence's parameter bytes; false when there are other
// bytes (a private marker, intermediates): no key has those.
bool parse_params(const std::string& body, std::vector<Param>& params) {
    params.assign(1, Param{});
    int* field = &params.back().value;
    for (const char c : body) {
        if (c == ';') {
            params.push_back(Param{});
            field = &params.back().value;
        } else if (c == ':') {
            Param& p = params.back();
            if (p.subs == 2) return false;
            field = &p.sub[p.subs++];
        } else if (is_digit(c)) {
            *field = std::min(*field * 10 + (c - '0'), 9999999);
        } else {
            return false;
        }
    }
    if (body.empty()) params.clear();
    return true;
}

// The modifier parameter (1 + the bits) as mod_ bits. xterm's Meta (8) and
// the CSI u encoding's Meta (32) are Alt; Caps Lock and Num Lock (64, 128)
// are states, not keys held, and are ignored. False for Hyper (16), which
// the PC lacks, and for a number no modifiers make.
bool mods_of(int param, unsigned& mods) {
    mods = 0;
    if (param < 2) return true; // 1, or an empty field: none
    const unsigned bits = static_cast<unsigned>(param - 1) & ~(64u | 128u);
    if (bits > 63 || (bits & 16) != 0) return false;
    mods = (bits & 15) | ((bits & 32) != 0 ? mod_alt : 0);
    return true;
}

// The keys of `CSI n ~` (and of rxvt's `$` `^` `@` endings).
bool tilde_key(int n, TermKey& key, unsigned& mods) {
    switch (n) {
    case 1:
    case 7: key = TermKey::Home; return true;
    case 2: key = TermKey::Insert; return true;
    case 3: key = TermKey::Delete; return true;
    case 4:
    case 8: key = TermKey::End; return true;
    case 5: key = TermKey::PageUp; return true;
    case 6: key = TermKey::PageDown; return true;
    case 23: key = TermKey::F11; return true;
    case 24: key = TermKey::F12; return true;
    default: break;
    }
    static constexpr int f_keys[] = {11, 12, 13, 14, 15, 17, 18, 19, 20, 21};
    for (int i = 0; i < 10; ++i)
        if (n == f_keys[i]) {
            key = static_cast<TermKey>(static_cast<int>(TermKey::F1) + i);
            return true;
        }
    // rxvt counts Shift-F3 .. Shift-F10 on as F13 .. F20.
    static constexpr int rxvt_shifted[] = {25, 26, 28, 29, 31, 32, 33, 34};
    for (int i = 0; i < 8; ++i)
        if (n == rxvt_shifted[i]) {
            key = static_cast<TermKey>(static_cast<int>(TermKey::F3) + i);
            mods |= mod_shift;
            return true;
        }
    return false;
}

// The keys of a final letter, in CSI and SS3 alike.
bool letter_key(char final, TermKey& key) {
    switch (final) {
    case 'A': key = TermKey::Up; return true;
    case 'B': key = TermKey::Down; return true;
    case 'C': key = TermKey::Right; return true;
    case 'D': key = TermKey::Left; return true;
    case 'H': key = TermKey::Home; return true;
    case 'F': key = TermKey::End; return true;
    case 'P': key = TermKey::F1; return true;
    case 'Q': key = TermKey::F2; return true;
    case 'R': key = TermKey::F3; return true;
    case 'S': key = TermKey::F4; return true;
    case 'Z': key = TermKey::BackTab; return true;
    default: return false;
    }
}

// rxvt's arrows with Shift (after CSI) or Ctrl (after SS3): a b c d.
bool rxvt_arrow(char final, TermKey& key) {
    switch (final) {
    case 'a': key = TermKey::Up; return true;
    case 'b': key = TermKey::Down; return true;
    case 'c': key = TermKey::Right; return true;
    case 'd': key = TermKey::Left; return true;
    default: return false;
    }
}

// The character of an application-mode keypad key (after SS3), or 0.
char keypad_char(char final) {
    if (final >= 'p' && final <= 'y') return static_cast<char>('0' + (final - 'p'));
    switch (final) {
    case 'j': return '*';
    case 'k': return '+';
    case 'l': return ',';
    case 'm': return '-';
    case 'n': return '.';
    case 'o': return '/';
    case 'M': return '\r';
    case 'X': return '=';
    case 'I': return '\t';
    case ' ': return ' ';
    default: return 0;
    }
}

// A key as a sequence names it: a key without a character, a key of the
// keypad by the character it types, a character key, or a key the PC gives
// no word for (the keypad's 5 with NumLock off).
struct Key {
    enum class Kind { Special, Keypad, Char, NoWord } kind = Kind::Special;
    TermKey key{};
    std::uint8_t ch = 0;
    unsigned mods = 0;
};

// The key of a code of the CSI u encoding (Unicode, or the keypad's), with
// the character Shift gives it when the terminal says (0 if not).
bool code_key(int code, int shifted, Key& k) {
    if (code >= KEYPAD_CODES && code < KEYPAD_CODES + 28) {
        const int i = code - KEYPAD_CODES;
        static constexpr char chars[] = "0123456789./*-+\r=,";
        static constexpr TermKey moves[] = {
            TermKey::Left,     TermKey::Right, TermKey::Up,  TermKey::Down,   TermKey::PageUp,
            TermKey::PageDown, TermKey::Home,  TermKey::End, TermKey::Insert, TermKey::Delete,
        };
        if (i < 18) {
            k.kind = Key::Kind::Keypad;
            k.ch = static_cast<std::uint8_t>(chars[i]);
        } else {
            k.key = moves[i - 18];
        }
        return true;
    }
    if ((k.mods & mod_shift) != 0 && shifted > 0) code = shifted;
    k.kind = Key::Kind::Char;
    switch (code) {
    case 8:
    case 127: k.ch = 0x7F; return true; // Backspace
    case '\t':
    case '\r':
    case 0x1B: k.ch = static_cast<std::uint8_t>(code); return true;
    default: break;
    }
    if (code >= 0x20 && code < 0x7F) {
        k.ch = static_cast<std::uint8_t>(code);
        return true;
    }
    if (code < 0xA0) return false; // other controls, C1 among them
    const int cp = pc::unicode_to_cp437(static_cast<char32_t>(code));
    if (cp < 0) return false; // no CP437 character, or a code of the encoding's own keys
    k.ch = static_cast<std::uint8_t>(cp);
    return true;
}

// The keys of the numeric keypad's own forms with NumLock off, which share
// no parameters with the others: st's Ins and Del (`CSI 4 h`, `CSI P`), the
// keypad's 5 as the Linux console (`CSI G`) and qterminal (`CSI O E`) send
// it. False for any other sequence.
bool keypad_move(const std::string& seq, Key& k) {
    if (seq == "\x1b[4h") {
        k.key = TermKey::Insert;
    } else if (seq == "\x1b[P") { // also F1 in the CSI u encoding's mode, never asked for
        k.key = TermKey::Delete;
    } else if (seq == "\x1b[G" || seq == "\x1b[OE") {
        k.kind = Key::Kind::NoWord;
    } else {
        return false;
    }
    return true;
}

// The key of a whole sequence; false for anything that is no key.
bool decode(const std::string& seq, Key& k) {
    const bool csi = seq[1] == '[';
    const char final = seq.back();
    if (csi && seq.size() == 4 && seq[2] == '[') { // the Linux console's F1 .. F5
        if (final < 'A' || final > 'E') return false;
        k.key = static_cast<TermKey>(static_cast<int>(TermKey::F1) + (final - 'A'));
        return true;
    }
    if (keypad_move(seq, k)) return true;
    std::vector<Param> p;
    if (!parse_params(seq.substr(2, seq.size() - 3), p)) return false;
    // Sub-parameters: the key code's own in CSI u, the event of the
    // modifiers (1 press, 2 repeat, 3 release) anywhere; none elsewhere.
    const bool code_u = csi && final == 'u';
    for (std::size_t i = 0; i < p.size(); ++i)
        if (p[i].subs > (i == 0 && code_u ? 2 : i == 1 ? 1 : 0)) return false;
    if (p.size() >= 2) {
        if (p[1].subs == 1 && p[1].sub[0] == 3) return false; // a key let go
        if (!mods_of(p[1].value, k.mods)) return false;
    }
    if (code_u) { // the third parameter is the text, which the code already says
        if (p.empty() || p.size() > 3) return false;
        return code_key(p[0].value, p[0].subs > 0 ? p[0].sub[0] : 0, k);
    }
    if (csi && final == '~' && p.size() == 3 && p[0].value == 27) // xterm's modifyOtherKeys
        return code_key(p[2].value, 0, k);
    if (csi && (final == '~' || final == '$' || final == '^' || final == '@')) {
        if (p.empty() || p.size() > (final == '~' ? 2u : 1u)) return false;
        if (final == '$') k.mods = mod_shift;
        if (final == '^') k.mods = mod_ctrl;
        if (final == '@') k.mods = mod_ctrl | mod_shift;
        return tilde_key(p[0].value, k.key, k.mods);
    }
    if (p.size() > 2) return false;
    // `CSI 1 ; m X`, and the older `CSI m X` / `SS3 m X`; a first parameter
    // other than 1 is a report (of the cursor), not a key.
    if (p.size() == 2 && p[0].value != 1) return false;
    if (p.size() == 1 && !mods_of(p[0].value, k.mods)) return false;
    if (letter_key(final, k.key)) return true;
    if (final == 'E') { // the keypad's 5 with NumLock off, xterm's way
        k.kind = Key::Kind::NoWord;
        return true;
    }
    if (!csi) { // the keypad types its character, whatever the modifiers
        k.ch = static_cast<std::uint8_t>(keypad_char(final));
        k.kind = Key::Kind::Keypad;
        if (k.ch != 0) return true;
        k.kind = Key::Kind::Special;
    }
    if (!p.empty()) return false;
    if (rxvt_arrow(final, k.key)) {
        k.mods = csi ? mod_shift : mod_ctrl;
        return true;
    }
    return false;
}

std::uint16_t word_of(const Key& k) {
    switch (k.kind) {
    case Key::Kind::Special: return bios_key_for(k.key, k.mods);
    case Key::Kind::Char: return keys::bios_key_for_modified(k.ch, k.mods);
    case Key::Kind::NoWord: return 0;
    case Key::Kind::Keypad: break;
    }
    if (k.ch == '\r') return bios_key_for(TermKey::KeypadEnter, k.mods);
    if ((k.mods & (mod_alt | mod_meta)) != 0) return keys::bios_key_for_alt(k.ch);
    const std::uint16_t w = keys::bios_key_for_keypad(static_cast<char>(k.ch));
    return w != 0 ? w : keys::bios_key_for_char(k.ch);
}

} // namespace

SequenceKey sequence_key(const std::string& seq, bool alt) {
    Key k;
    if (seq.size() < 3 || !decode(seq, k)) return {};
    if (alt) k.mods |= mod_alt;
    return {true, word_of(k)};
}

} // namespace terminal
