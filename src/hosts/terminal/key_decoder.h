// What a terminal sends, byte by byte, as the BIOS key words a PC keyboard
// would give (AL the character code, AH the scan code). No curses and no file
// descriptors: the caller reads the bytes, keeps the clock and says when no
// byte came within delay_ms().
//
// Known whatever TERM says: xterm's CSI and SS3 keys in normal and
// application modes with modifier parameters, the vt220/screen/tmux `CSI n ~`
// keys, rxvt's `$` `^` `@` endings and its `ESC O a..d`, the Linux console's
// `CSI [ A..E`, `CSI Z`, the keypad's SS3 keys; the keypad's keys with
// NumLock off in its numeric mode (the host asks for the application keypad,
// in which urxvt, st and mlterm send those as SS3 keys that read as digits,
// only inside tmux, which sends its keypad's keys as digits either way):
// st's Ins and Del (`CSI 4 h`, `CSI P`) and the keypad's 5, which the PC
// gives no word for (`CSI E`, `SS3 E`, the console's `CSI G`, qterminal's
// `CSI O E`, a focus report only without its `E`); the CSI u encoding
// (`CSI code ; mods : event u`, key releases ignored, the keypad's codes
// 57399..57426) and xterm's modifyOtherKeys (`CSI 27 ; mods ; code ~`), as
// the word a PC keyboard gives for that key with those modifiers; the 8-bit
// CSI and SS3 (0x9B, 0x8F, raw or as U+009B, U+008F) as their 7-bit forms.
// Esc before a key is Alt with it; Esc before a control character is
// Ctrl-Alt with its letter, which is Alt with it.
//
// The terminal description's sequences (add_sequence) win over the built-in
// forms where the two collide: its sequence is taken as soon as the bytes
// equal it, before any built-in form (even a prefix, such as the X10 mouse's
// `CSI M`) is looked at. The one exception are the keys a PC's numeric keypad
// has (SS3 `p`..`y`, `j` `k` `m` `n` `o`, `M`: 0..9 * + - . / Enter): they
// keep their digits and signs, as on the PC, where a description names them
// as function keys for a terminal without those (vt100's F5..F10) or as
// moves by their place on the keypad (ka1, kc3, ...).
//
// Dropped whole, nothing typed: mouse reports (X10's three bytes read raw,
// never as UTF-8) and focus reports, bracketed-paste markers (the pasted text
// is typed), key releases, keys the PC has no word for, every other CSI or
// SS3 sequence, and the terminal's reply strings (below). An Esc just before
// a dropped sequence that is no key (a report, a reply, a release, one cut
// short) is kept: it was the Esc key. Before a key, it is Alt with the key,
// and goes with it when the PC has no word for the two.
//
// Strings (OSC `ESC ]`, DCS `ESC P`, SOS `ESC X`, PM `ESC ^`, APC `ESC _`)
// against Alt with `]`, `P`, `X`, `^`, `_`: a terminal writes its reply whole,
// so the bytes after the introducer are a reply, dropped, only when every one
// of them can be in a reply (0x20..0x7E, or 0x80 and above) and its end
// (BEL, `ESC \` or the 8-bit ST 0x9C, raw or as U+009C) comes before any
// pause of delay_ms() and within MAX_STRING bytes. Anything else (a pause, a
// control character or DEL, an Esc not followed by `\`, too many bytes) shows
// a typed key: the introducer was Alt with its character (Alt-] 0x1B00, Alt-P
// 0x1900, Alt-X 0x2D00, Alt-^ as Alt-6 0x7D00, Alt-_ as Alt-- 0x8200), and
// every byte held after it is decoded again as typed, in order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "keymap.h"
#include "utf8.h"

namespace terminal {

// The Esc delay in milliseconds for ESCDELAY's value: 25 when unset, empty or
// not a number of milliseconds (at most 10 000).
int esc_delay_from(const char* value);

class KeyDecoder {
  public:
    // The most bytes of a string held while it may still be a reply.
    static constexpr std::size_t MAX_STRING = 512;

    // `utf8`: bytes of 0x80 and above are UTF-8 (else each is a CP437 code).
    // `esc_delay_ms`: how long a lone Esc waits for the rest of a sequence.
    explicit KeyDecoder(bool utf8 = true, int esc_delay_ms = 25);

    // A sequence the terminal description names for a key. It wins over a
    // built-in form with the same bytes (or one that begins with them); Esc
    // with one character is that key, not Alt with the character. Ignored
    // unless it begins with Esc (or the 8-bit CSI or SS3, taken as their
    // 7-bit forms) and has at least two bytes, and for a PC keypad key's
    // SS3 form (above).
    void add_sequence(const std::string& bytes, keys::TermKey key, unsigned mods = 0);

    void feed(std::uint8_t byte);

    // No byte came within delay_ms() of the last one: a lone Esc is Esc,
    // Esc with an introducer alone is Alt with that character, a string not
    // ended is typed (see above), and a sequence or character cut short is
    // dropped. Nothing is pending afterwards.
    void no_more_bytes();

    // How long to wait after the last byte before no_more_bytes(): the Esc
    // delay after a lone Esc, longer once a sequence (or a UTF-8 character)
    // has begun; -1 exactly when nothing is pending (pending_bytes() is 0).
    int delay_ms() const;

    // The next key word decoded, if any.
    bool take(std::uint16_t& word);

    // The bytes held for a sequence or character not yet decided: at most
    // MAX_STRING, or a character's three.
    std::size_t pending_bytes() const {
        return seq_.size() + static_cast<std::size_t>(text_.pending());
    }

  private:
    enum class State { Ground, Escape, Csi, Ss3, LinuxF, FocusOut, Mouse, String, StringEsc };

    void step(std::uint8_t byte);
    void ground(std::uint8_t byte);
    void text(std::uint8_t byte);
    void begin(char introducer, bool alt);
    void escape(std::uint8_t byte);
    void sequence(std::uint8_t byte);
    void focus_out(std::uint8_t byte);
    bool description_key();
    bool known_key();
    void string_byte(std::uint8_t byte);
    void string_typed(const std::string& after);
    void finish_sequence();
    void dropped(bool alt);
    void add(std::uint8_t byte);
    void again(const std::string& bytes);
    void emit(std::uint16_t word);
    void reset();

    struct Known {
        std::string bytes;
        keys::TermKey key;
        unsigned mods;
    };

    // The terminal description's sequence equal to `seq`, if any, and
    // whether one of its sequences is longer and begins with `seq`.
    const Known* known(const std::string& seq) const;
    bool known_longer(const std::string& seq) const;

    bool utf8_;
    int esc_delay_;
    State state_ = State::Ground;
    bool alt_ = false;      // an Esc came before this sequence: Alt with its key
    bool alt_text_ = false; // an Esc came before the character being read
    std::string seq_;       // the sequence so far, from its Esc (cut at a bound)
    bool too_long_ = false;
    int mouse_left_ = 0;     // bytes of an X10 mouse report still to come
    int string_cont_ = 0;    // UTF-8 continuation bytes still due in a string
    bool string_c2_ = false; // the string's last byte was 0xC2 (U+0080..U+00BF)
    Utf8Decoder text_;
    std::vector<Known> known_;
    std::deque<std::uint8_t> input_; // bytes still to decode, those to decode again first
    std::deque<std::uint16_t> out_;
};

} // namespace terminal
