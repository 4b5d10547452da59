// The key decoder's state machine (contract in key_decoder.h). Pure: owns
// its pending bytes and the terminfo table it was given; calls keymap.h,
// key_sequence.h, utf8.h and cp437.h only, never curses or a file descriptor.
#include "key_decoder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "key_sequence.h"
#include <quorvandine/cp437.h>

namespace terminal {

using keys::bios_key_for;
using keys::bios_key_for_alt;
using keys::bios_key_for_char;
using keys::mod_alt;
using keys::mod_ctrl;
using keys::TermKey;

namespace {

constexpr std::uint8_t ESC = 0x1B, BEL = 0x07;
constexpr std::uint8_t CSI_8BIT = 0x9B, SS3_8BIT = 0x8F, ST_8BIT = 0x9C;
// Once a sequence has begun its bytes come at machine speed, but a reply
// split across two writes (or two network packets) may come a little later.
constexpr int SEQUENCE_DELAY_MS = 100;
// A sequence longer than this is no key: it is read to its end and dropped.
constexpr std::size_t MAX_SEQUENCE = 40;

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// The bytes of a UTF-8 character that follow a lead byte, or 0.
int continuations(std::uint8_t lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 1;
    if (lead >= 0xE0 && lead <= 0xEF) return 2;
    if (lead >= 0xF0 && lead <= 0xF4) return 3;
    return 0;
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
    std::string seq = bytes;
    if (!seq.empty() && static_cast<std::uint8_t>(seq[0]) == CSI_8BIT) seq.replace(0, 1, "\x1b[");
    if (!seq.empty() && static_cast<std::uint8_t>(seq[0]) == SS3_8BIT) seq.replace(0, 1, "\x1bO");
    if (seq.size() < 2 || static_cast<std::uint8_t>(seq[0]) != ESC) return;
    // The keys of a PC's keypad keep their digits and signs, whatever the
    // description names them for (vt100's F5..F10, the corners as moves).
    if (seq.size() == 3 && seq[1] == 'O' && std::strchr("pqrstuvwxyjkmnoM", seq[2]) != nullptr)
        return;
    known_.push_back({seq, key, mods});
}

const KeyDecoder::Known* KeyDecoder::known(const std::string& seq) const {
    for (const Known& k : known_)
        if (k.bytes == seq) return &k;
    return nullptr;
}

bool KeyDecoder::known_longer(const std::string& seq) const {
    for (const Known& k : known_)
        if (k.bytes.size() > seq.size() && k.bytes.compare(0, seq.size(), seq) == 0) return true;
    return false;
}

void KeyDecoder::feed(std::uint8_t b) {
    input_.push_back(b);
    while (!input_.empty()) {
        const std::uint8_t next = input_.front();
        input_.pop_front();
        step(next);
    }
}

void KeyDecoder::again(const std::string& bytes) {
    input_.insert(input_.begin(), bytes.begin(), bytes.end());
}

void KeyDecoder::step(std::uint8_t b) {
    switch (state_) {
    case State::Ground: ground(b); return;
    case State::Escape: escape(b); return;
    case State::Csi:
    case State::Ss3:
    case State::LinuxF: sequence(b); return;
    case State::FocusOut: focus_out(b); return;
    case State::Mouse:
        if (--mouse_left_ == 0) dropped(alt_); // three bytes, raw: never UTF-8
        return;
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
    // The 8-bit CSI and SS3 as raw bytes, where they cannot be part of a
    // UTF-8 character.
    if (text_.pending() == 0 && (b == CSI_8BIT || b == SS3_8BIT)) {
        begin(b == CSI_8BIT ? '[' : 'O', alt_text_);
        return;
    }
    text(b);
}

// A byte of typed text: a CP437 code, or UTF-8.
void KeyDecoder::text(std::uint8_t b) {
    const bool alt = alt_text_;
    char32_t ch = b;
    const bool done = !utf8_ || text_.feed(b, ch);
    if (text_.pending() == 0) alt_text_ = false; // the character is complete or broken
    if (!done) return;
    if (ch == CSI_8BIT || ch == SS3_8BIT) { // U+009B, U+008F
        begin(ch == CSI_8BIT ? '[' : 'O', alt);
        return;
    }
    // An Esc before text above 0x7E is dropped: the PC has no Alt with it.
    if (ch < 0x80 || !utf8_) {
        emit(bios_key_for_char(static_cast<std::uint8_t>(ch)));
        return;
    }
    const int code = pc::unicode_to_cp437(ch);
    if (code > 0) emit(bios_key_for_char(static_cast<std::uint8_t>(code)));
}

void KeyDecoder::begin(char introducer, bool alt) {
    reset();
    seq_ = {static_cast<char>(ESC), introducer};
    alt_ = alt;
    state_ = introducer == '[' ? State::Csi : State::Ss3;
}

void KeyDecoder::escape(std::uint8_t b) {
    if (b == ESC) { // Esc Esc: the first may be Alt with whatever the second begins
        if (alt_) emit(bios_key_for_char(ESC));
        alt_ = true;
        return;
    }
    if (b >= 0x80) { // Alt with a character of text, or with an 8-bit CSI
        if (alt_) emit(bios_key_for_char(ESC));
        reset();
        alt_text_ = true;
        again(std::string(1, static_cast<char>(b)));
        return;
    }
    seq_.push_back(static_cast<char>(b));
    if (description_key()) return;
    switch (b) {
    case '[': state_ = State::Csi; return;
    case 'O': state_ = State::Ss3; return;
    case ']':
    case 'P':
    case 'X':
    case '^':
    case '_':
        state_ = State::String;
        string_cont_ = 0;
        string_c2_ = false;
        return;
    default: break;
    }
    if (alt_) emit(bios_key_for_char(ESC));
    reset();
    std::uint16_t w = 0;
    if (b >= 0x20 || b == 0x08 || b == '\t' || b == '\r') {
        w = bios_key_for_alt(b);
    } else if (b != 0) { // Ctrl-Alt with a letter (or \ ] ^ _): Alt with it
        const int base = b <= 0x1A ? b + 0x60 : b + 0x40;
        w = keys::bios_key_for_modified(static_cast<std::uint8_t>(base), mod_ctrl | mod_alt);
    }
    if (w != 0) emit(w);
}

void KeyDecoder::add(std::uint8_t b) {
    if (seq_.size() < MAX_SEQUENCE)
        seq_.push_back(static_cast<char>(b));
    else
        too_long_ = true;
}

// The terminal description's key, when the bytes so far are one of its
// sequences and none of its longer ones can still follow.
bool KeyDecoder::description_key() {
    if (too_long_ || known_longer(seq_)) return false;
    return known_key();
}

// The terminal description's key equal to the bytes so far, if any.
bool KeyDecoder::known_key() {
    const Known* k = too_long_ ? nullptr : known(seq_);
    if (k == nullptr) return false;
    const unsigned mods = k->mods | (alt_ ? mod_alt : 0);
    const TermKey key = k->key;
    reset();
    emit(bios_key_for(key, mods));
    return true;
}

void KeyDecoder::sequence(std::uint8_t b) {
    if (b < 0x20 || b >= 0x7F) {
        // No sequence holds this byte: what came is dropped (unless it is
        // the description's), and the byte is taken as it would be on its
        // own (an Esc begins a new sequence).
        if (!known_key()) dropped(alt_);
        again(std::string(1, static_cast<char>(b)));
        return;
    }
    if (!too_long_ && known(seq_) != nullptr) {
        seq_.push_back(static_cast<char>(b));
        const bool longer = known(seq_) != nullptr || known_longer(seq_);
        seq_.pop_back();
        if (!longer) { // the longer sequence waited for did not come
            known_key();
            again(std::string(1, static_cast<char>(b)));
            return;
        }
    }
    add(b);
    if (description_key()) return;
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
    if (first && b == 'O') {
        state_ = State::FocusOut;
        return;
    }
    if (first && b == 'M') { // an X10 mouse report: three bytes follow
        state_ = State::Mouse;
        mouse_left_ = 3;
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

// After `CSI O`: a focus report, unless an `E` comes with it, which makes
// it qterminal's keypad 5.
void KeyDecoder::focus_out(std::uint8_t b) {
    if (b == 'E') {
        add(b);
        finish_sequence();
        return;
    }
    finish_sequence();
    again(std::string(1, static_cast<char>(b)));
}

void KeyDecoder::finish_sequence() {
    const std::string seq = seq_;
    const bool alt = alt_;
    const bool too_long = too_long_;
    reset();
    if (!too_long) {
        if (const Known* k = known(seq)) { // one a longer sequence of its was waited for
            emit(bios_key_for(k->key, k->mods | (alt ? mod_alt : 0)));
            return;
        }
        const SequenceKey key = sequence_key(seq, alt);
        if (key.word != 0) emit(key.word);
        if (key.is_key) return; // a key the PC has no word for goes with its Esc (its Alt)
    }
    if (alt) emit(bios_key_for_char(ESC));
}

void KeyDecoder::dropped(bool alt) {
    reset();
    if (alt) emit(bios_key_for_char(ESC));
}

void KeyDecoder::string_byte(std::uint8_t b) {
    if (state_ == State::StringEsc) {
        if (b == '\\')
            dropped(alt_); // the string terminator: a whole reply
        else
            string_typed(std::string(1, static_cast<char>(b)));
        return;
    }
    const bool after_c2 = string_c2_;
    string_c2_ = false;
    if (b == BEL) {
        dropped(alt_);
        return;
    }
    // The 8-bit ST: raw between characters, or U+009C in UTF-8.
    if (b == ST_8BIT && (!utf8_ || string_cont_ == 0 || after_c2)) {
        dropped(alt_);
        return;
    }
    // A control character or DEL is never part of a reply: a typed key.
    if ((b < 0x20 && b != ESC) || b == 0x7F || seq_.size() >= MAX_STRING) {
        string_typed(std::string(1, static_cast<char>(b)));
        return;
    }
    seq_.push_back(static_cast<char>(b));
    if (b == ESC) {
        state_ = State::StringEsc;
    } else if (utf8_ && b >= 0x80) {
        if ((b & 0xC0) == 0x80 && string_cont_ > 0)
            --string_cont_;
        else
            string_cont_ = continuations(b);
        string_c2_ = b == 0xC2;
    }
}

// Not a reply: the introducer was Alt with its character, and the bytes
// after it (with `after`) are typed.
void KeyDecoder::string_typed(const std::string& after) {
    const std::string rest = seq_.substr(2) + after;
    const bool alt = alt_;
    const auto introducer = static_cast<std::uint8_t>(seq_[1]);
    reset();
    if (alt) emit(bios_key_for_char(ESC));
    emit(bios_key_for_alt(introducer));
    again(rest);
}

void KeyDecoder::no_more_bytes() {
    for (;;) {
        switch (state_) {
        case State::Ground: // a character cut short is dropped
            text_.reset();
            alt_text_ = false;
            return;
        case State::Escape:
            if (alt_) emit(bios_key_for_char(ESC));
            emit(bios_key_for_char(ESC));
            reset();
            break;
        case State::Csi:
        case State::Ss3:
            if (seq_.size() == 2) { // Esc and an introducer alone: Alt with it
                if (alt_) emit(bios_key_for_char(ESC));
                emit(bios_key_for_alt(static_cast<std::uint8_t>(seq_[1])));
                reset();
            } else if (!known_key()) {
                dropped(alt_); // a sequence cut short: never typed as text
            }
            break;
        case State::String:
        case State::StringEsc: string_typed(""); break;
        default: dropped(alt_); break;
        }
        // What a string held is decoded now, and may itself wait for a pause.
        while (!input_.empty()) {
            const std::uint8_t next = input_.front();
            input_.pop_front();
            step(next);
        }
    }
}

int KeyDecoder::delay_ms() const {
    switch (state_) {
    case State::Ground: return text_.pending() == 0 ? -1 : std::max(esc_delay_, SEQUENCE_DELAY_MS);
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

void KeyDecoder::emit(std::uint16_t word) {
    out_.push_back(word);
}

void KeyDecoder::reset() {
    state_ = State::Ground;
    alt_ = false;
    alt_text_ = false;
    seq_.clear();
    too_long_ = false;
    mouse_left_ = 0;
    string_cont_ = 0;
    string_c2_ = false;
}

} // namespace terminal
