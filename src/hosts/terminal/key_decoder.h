// What a terminal sends, byte by byte, as the BIOS key words a PC keyboard
// would give (AL the character code, AH the scan code). No curses and no file
// descriptors: the caller reads the bytes, keeps the clock and says when no
// byte came within delay_ms().
//
// Known whatever TERM says: xterm's CSI and SS3 keys in normal and
// application modes with modifier parameters, the vt220/screen/tmux `CSI n ~`
// keys, rxvt's `$` `^` `@` endings and its `ESC O a..d`, the Linux console's
// `CSI [ A..E`, `CSI Z`, the keypad's SS3 keys; Esc before a key is Alt with
// it. Dropped whole, nothing typed: mouse and focus reports, bracketed-paste
// markers (the pasted text is typed), every other CSI or SS3 sequence and
// every OSC, DCS, SOS, PM or APC string up to its end.
#pragma once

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
    // `utf8`: bytes of 0x80 and above are UTF-8 (else each is a CP437 code).
    // `esc_delay_ms`: how long a lone Esc waits for the rest of a sequence.
    explicit KeyDecoder(bool utf8 = true, int esc_delay_ms = 25);

    // A sequence the terminal description names for a key. Used for
    // sequences the built-in forms do not know, and for Esc with one
    // character (which would else be Alt with it). Ignored unless it begins
    // with Esc and has at least two bytes.
    void add_sequence(const std::string& bytes, keys::TermKey key, unsigned mods = 0);

    void feed(std::uint8_t byte);

    // No byte came within delay_ms() of the last one: a lone Esc is Esc,
    // Esc with an introducer alone is Alt with that character, and a
    // sequence cut short is dropped.
    void no_more_bytes();

    // How long to wait after the last byte before no_more_bytes(): the Esc delay
    // after a lone Esc, longer once a sequence has begun; -1 when nothing is
    // pending.
    int delay_ms() const;

    // The next key word decoded, if any.
    bool take(std::uint16_t& word);

  private:
    enum class State { Ground, Escape, Csi, Ss3, LinuxF, Mouse, StringStart, String, StringEsc };

    void ground(std::uint8_t byte);
    void escape(std::uint8_t byte);
    void sequence(std::uint8_t byte);
    void string_byte(std::uint8_t byte);
    void mouse_byte(std::uint8_t byte);
    void finish_sequence();
    void add(std::uint8_t byte);
    void emit_key(keys::TermKey key, unsigned mods);
    void emit(std::uint16_t word);
    void reset();

    struct Known {
        std::string bytes;
        keys::TermKey key;
        unsigned mods;
    };

    // The terminal description's sequence equal to `seq`, if any.
    const Known* known(const std::string& seq) const;

    bool utf8_;
    int esc_delay_;
    State state_ = State::Ground;
    bool alt_ = false; // an Esc came before this sequence: Alt with its key
    std::string seq_;  // the sequence so far, from its Esc (cut at a bound)
    bool too_long_ = false;
    int mouse_left_ = 0; // characters of an X10 mouse report still to come
    int mouse_cont_ = 0; // continuation bytes of its current character
    Utf8Decoder text_;
    std::vector<Known> known_;
    std::deque<std::uint16_t> out_;
};

} // namespace terminal
