// The key decoder's state machine (contract in key_decoder.h). Pure: owns
// its pending bytes and the terminfo table it was given; calls keymap.h,
// utf8.h and cp437.h only, never curses or a file descriptor.
#include "key_decoder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <quorvandine/cp437.h>

namespace terminal {

using keys::bios_key_for;
using keys::bios_key_for_alt;
using keys::bios_key_for_char;
using keys::bios_key_for_keypad;
using keys::mod_alt;
using keys::mod_ctrl;
using keys::mod_meta;
using keys::mod_shift;
using keys::TermKey;

namespace {

constexpr std::uint8_t ESC = 0x1B;
// Once a sequence has begun its bytes come at machine speed, but a reply
// split across two writes (or two network packets) may come a little later.
constexpr int SEQUENCE_DELAY_MS = 100;
// A sequence longer than this is no key: it is read to its end and dropped.
constexpr std::size_t MAX_SEQUENCE = 40;

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// xterm's modifier parameter (1 + the bits) as mod_ bits.
unsigned mods_of(int param) {
    if (param < 2) return 0;
    return static_cast<unsigned>(param - 1) & (mod_shift | mod_alt | mod_ctrl | mod_meta);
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

// The numbers of a sequence's parameter bytes; false when there are other
// bytes (a private marker, intermediates): no key has those.
bool parse_params(const std::string& body, std::vector<int>& params) {
    params.assign(1, 0);
    for (const char c : body) {
        if (c == ';') {
            params.push_back(0);
        } else if (is_digit(c)) {
            int& p = params.back();
            p = std::min(p * 10 + (c - '0'), 100000);
        } else {
            return false;
        }
    }
    if (body.empty()) params.clear();
    return true;
}

// The key of a whole CSI or SS3 sequence. `keypad` is set instead of `key`
// for a key of the keypad that types a character.
bool decode(const std::string& seq, TermKey& key, unsigned& mods, char& keypad) {
    mods = 0;
    keypad = 0;
    const bool csi = seq[1] == '[';
    const char final = seq.back();
    if (csi && seq.size() == 4 && seq[2] == '[') { // the Linux console's F1 .. F5
        if (final < 'A' || final > 'E') return false;
        key = static_cast<TermKey>(static_cast<int>(TermKey::F1) + (final - 'A'));
        return true;
    }
    std::vector<int> p;
    if (!parse_params(seq.substr(2, seq.size() - 3), p)) return false;
    if (csi && (final == '~' || final == '$' || final == '^' || final == '@')) {
        if (p.empty()) return false;
        if (final == '~') {
            if (p.size() > 2) return false;
            if (p.size() == 2) mods = mods_of(p[1]);
        } else {
            if (p.size() != 1) return false;
            mods = final == '$' ? mod_shift : final == '^' ? mod_ctrl : mod_ctrl | mod_shift;
        }
        return tilde_key(p[0], key, mods);
    }
    if (p.size() > 2) return false;
    if (letter_key(final, key)) {
        // `CSI 1 ; m X`, and the older `CSI m X` / `SS3 m X`; a first
        // parameter other than 1 is a report (of the cursor), not a key.
        if (p.size() == 2 && p[0] != 1) return false;
        if (!p.empty()) mods = mods_of(p.back());
        return true;
    }
    if (!csi) { // the keypad types its character, whatever the modifiers
        keypad = keypad_char(final);
        if (keypad != 0) return true;
    }
    if (!p.empty()) return false;
    if (rxvt_arrow(final, key)) {
        mods = csi ? mod_shift : mod_ctrl;
        return true;
    }
    return false;
}

} // namespace

int esc_delay_from(const char* value) {
    if (value == nullptr || *value == 0 || std::strlen(value) > 5) return 25;
    for (const char* c = value; *c != 0; ++c)
        if (!is_digit(*c)) return 25;
    const int ms = std::atoi(value);
    return ms <= 10000 ? ms : 25;
}

KeyDecoder::KeyDecoder(bool utf8, int esc_delay_ms) : utf8_(utf8), esc_delay_(esc_delay_ms) {}

void KeyDecoder::add_sequence(const std::string& bytes, TermKey key, unsigned mods) {
    if (bytes.size() < 2 || static_cast<std::uint8_t>(bytes[0]) != ESC) return;
    known_.push_back({bytes, key, mods});
}

const KeyDecoder::Known* KeyDecoder::known(const std::string& seq) const {
    for (const Known& k : known_)
        if (k.bytes == seq) return &k;
    return nullptr;
}

void KeyDecoder::feed(std::uint8_t b) {
    switch (state_) {
    case State::Ground: ground(b); return;
    case State::Escape: escape(b); return;
    case State::Csi:
    case State::Ss3:
    case State::LinuxF: sequence(b); return;
    case State::Mouse: mouse_byte(b); return;
    case State::StringStart:
    case State::String:
    case State::StringEsc: string_byte(b); return;
    }
}

void KeyDecoder::ground(std::uint8_t b) {
    if (b == ESC) {
        text_.reset(); // a character broken off by a sequence is dropped
        reset();
        seq_.push_back(static_cast<char>(ESC));
        state_ = State::Escape;
        return;
    }
    if (!utf8_) {
        emit(bios_key_for_char(b));
        return;
    }
    char32_t ch = 0;
    if (!text_.feed(b, ch)) return;
    if (ch < 0x80) {
        emit(bios_key_for_char(static_cast<std::uint8_t>(ch)));
        return;
    }
    const int code = unicode_to_cp437(ch);
    if (code > 0) emit(bios_key_for_char(static_cast<std::uint8_t>(code)));
}

void KeyDecoder::escape(std::uint8_t b) {
    if (b == ESC) { // Esc Esc: the first may be Alt with whatever the second begins
        if (alt_) emit(bios_key_for_char(ESC));
        alt_ = true;
        return;
    }
    seq_.push_back(static_cast<char>(b));
    if (const Known* k = known(seq_)) {
        emit_key(k->key, k->mods | (alt_ ? mod_alt : 0));
        reset();
        return;
    }
    switch (b) {
    case '[': state_ = State::Csi; return;
    case 'O': state_ = State::Ss3; return;
    case ']':
    case 'P':
    case 'X':
    case '^':
    case '_': state_ = State::StringStart; return;
    default: break;
    }
    if (alt_) emit(bios_key_for_char(ESC));
    reset();
    if (b >= 0x80) { // the PC has no Alt with this character: the character
        ground(b);
        return;
    }
    if (const std::uint16_t w = bios_key_for_alt(b); w != 0) emit(w);
}

void KeyDecoder::add(std::uint8_t b) {
    if (seq_.size() < MAX_SEQUENCE)
        seq_.push_back(static_cast<char>(b));
    else
        too_long_ = true;
}

void KeyDecoder::sequence(std::uint8_t b) {
    if (b < 0x20 || b >= 0x7F) {
        // No sequence holds this byte: what came is dropped, and the byte
        // is taken as it would be on its own (an Esc begins a new sequence).
        reset();
        ground(b);
        return;
    }
    add(b);
    if (state_ == State::LinuxF) {
        finish_sequence();
        return;
    }
    const bool first = seq_.size() == 3 && !too_long_;
    if (state_ == State::Ss3) {
        if (b >= 0x40 || (first && b == ' ')) finish_sequence();
        return;
    }
    if (first && b == '[') {
        state_ = State::LinuxF;
        return;
    }
    if (first && b == 'M') { // an X10 mouse report: three characters follow
        state_ = State::Mouse;
        mouse_left_ = 3;
        mouse_cont_ = 0;
        return;
    }
    if (b >= 0x40) {
        finish_sequence();
        return;
    }
    // rxvt ends its Shift keys with `$`, which is an intermediate byte to
    // the standard: after plain digits it ends the sequence.
    if (b == '$' && !too_long_ && seq_.size() > 3 &&
        std::all_of(seq_.begin() + 2, seq_.end() - 1, is_digit))
        finish_sequence();
}

void KeyDecoder::mouse_byte(std::uint8_t b) {
    if (mouse_cont_ > 0 && (b & 0xC0) == 0x80) {
        --mouse_cont_;
    } else {
        mouse_cont_ = 0;
        if (utf8_ && b >= 0xC2 && b <= 0xF4) mouse_cont_ = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
    }
    if (mouse_cont_ == 0 && --mouse_left_ == 0) reset();
}

void KeyDecoder::string_byte(std::uint8_t b) {
    if (state_ == State::StringEsc) {
        reset();
        if (b != '\\') { // not the string terminator: a new sequence began
            ground(ESC);
            feed(b);
        }
        return;
    }
    state_ = State::String;
    if (b == 0x07)
        reset();
    else if (b == ESC)
        state_ = State::StringEsc;
}

void KeyDecoder::finish_sequence() {
    const std::string seq = seq_;
    const bool alt = alt_;
    const bool too_long = too_long_;
    reset();
    if (too_long) return;
    TermKey key{};
    unsigned mods = 0;
    char keypad = 0;
    if (decode(seq, key, mods, keypad)) {
        if (keypad == 0) {
            emit_key(key, mods | (alt ? mod_alt : 0));
        } else if (alt) {
            if (const std::uint16_t w = bios_key_for_alt(static_cast<std::uint8_t>(keypad)); w)
                emit(w);
        } else {
            const std::uint16_t w = bios_key_for_keypad(keypad);
            emit(w != 0 ? w : bios_key_for_char(static_cast<std::uint8_t>(keypad)));
        }
        return;
    }
    if (const Known* k = known(seq)) emit_key(k->key, k->mods | (alt ? mod_alt : 0));
    // Anything else is dropped whole.
}

void KeyDecoder::no_more_bytes() {
    switch (state_) {
    case State::Ground: return;
    case State::Escape:
        if (alt_) emit(bios_key_for_char(ESC));
        emit(bios_key_for_char(ESC));
        reset();
        return;
    case State::Csi:
    case State::Ss3:
    case State::StringStart:
        if (seq_.size() == 2) { // Esc and an introducer alone: Alt with it
            if (alt_) emit(bios_key_for_char(ESC));
            emit(bios_key_for_alt(static_cast<std::uint8_t>(seq_[1])));
        }
        reset();
        return;
    default: reset(); return; // a sequence cut short: never typed as text
    }
}

int KeyDecoder::delay_ms() const {
    switch (state_) {
    case State::Ground: return -1;
    case State::Escape: return esc_delay_;
    default: return std::max(esc_delay_, SEQUENCE_DELAY_MS);
    }
}

bool KeyDecoder::take(std::uint16_t& word) {
    if (out_.empty()) return false;
    word = out_.front();
    out_.pop_front();
    return true;
}

void KeyDecoder::emit_key(TermKey key, unsigned mods) {
    emit(bios_key_for(key, mods));
}

void KeyDecoder::emit(std::uint16_t word) {
    out_.push_back(word);
}

void KeyDecoder::reset() {
    state_ = State::Ground;
    alt_ = false;
    seq_.clear();
    too_long_ = false;
    mouse_left_ = 0;
    mouse_cont_ = 0;
}

} // namespace terminal
