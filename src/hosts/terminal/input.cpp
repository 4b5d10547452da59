// Key input: what the terminal sends, through curses, as BIOS key words in
// a queue, and the waits of the key read and the idle interrupt. Owns keys_
// and the UTF-8 decoder; calls curses, keymap.h and drawing (present).
#include <poll.h>
#include <unistd.h>

#include "cp437.h"
#include "host_state.h"
#include "keymap.h"

namespace terminal {
namespace {

constexpr int IDLE_WAIT_MS = 250;

} // namespace

// The next key: KEY_CODE_YES with a key code, OK with a character (decoded
// from UTF-8 in a UTF-8 locale), ERR when nothing complete is waiting.
int TerminalHost::next_char(wint_t* ch) {
    for (;;) {
        const int r = wgetch(stdscr);
        if (r == ERR) return ERR;
        if (r >= KEY_MIN) {
            utf8_decoder_.reset();
            *ch = static_cast<wint_t>(r);
            return KEY_CODE_YES;
        }
        if (!utf8_) {
            *ch = static_cast<wint_t>(r & 0xFF);
            return OK;
        }
        char32_t decoded = 0;
        if (utf8_decoder_.feed(static_cast<std::uint8_t>(r), decoded)) {
            *ch = static_cast<wint_t>(decoded);
            return OK;
        }
    }
}

void TerminalHost::take_code(int code) {
    switch (code) {
    case KEY_RESIZE: force_ = true; return;
    case KEY_UP: keys_.push_back(bios_key_for(TermKey::Up)); return;
    case KEY_DOWN: keys_.push_back(bios_key_for(TermKey::Down)); return;
    case KEY_LEFT: keys_.push_back(bios_key_for(TermKey::Left)); return;
    case KEY_RIGHT: keys_.push_back(bios_key_for(TermKey::Right)); return;
    case KEY_HOME: keys_.push_back(bios_key_for(TermKey::Home)); return;
    case KEY_END: keys_.push_back(bios_key_for(TermKey::End)); return;
    case KEY_PPAGE: keys_.push_back(bios_key_for(TermKey::PageUp)); return;
    case KEY_NPAGE: keys_.push_back(bios_key_for(TermKey::PageDown)); return;
    case KEY_IC: keys_.push_back(bios_key_for(TermKey::Insert)); return;
    case KEY_DC: keys_.push_back(bios_key_for(TermKey::Delete)); return;
    case KEY_BTAB: keys_.push_back(bios_key_for(TermKey::BackTab)); return;
    case KEY_ENTER: keys_.push_back(bios_key_for(TermKey::KeypadEnter)); return;
    case KEY_BACKSPACE: keys_.push_back(bios_key_for(TermKey::Backspace)); return;
    default: break;
    }
    if (code >= KEY_F(1) && code <= KEY_F(12)) {
        const int n = code - KEY_F(1);
        keys_.push_back(bios_key_for(static_cast<TermKey>(static_cast<int>(TermKey::F1) + n)));
    }
    // Anything else (mouse, shifted cursor keys the PC lacks) is dropped.
}

// After an Esc: a lone Esc, Alt with a key, or a sequence the terminal
// description does not know, which is read to its end and dropped.
void TerminalHost::take_escape() {
    wint_t ch = 0;
    const int r = next_char(&ch);
    if (r == ERR) {
        keys_.push_back(bios_key_for_char(0x1B));
        return;
    }
    if (r == KEY_CODE_YES) {
        keys_.push_back(bios_key_for_char(0x1B));
        take_code(static_cast<int>(ch));
        return;
    }
    if (ch == '[' || ch == 'O') {
        const bool csi = ch == '[';
        while (next_char(&ch) == OK) {
            if (!csi || (ch >= 0x40 && ch <= 0x7E)) break;
            if (ch < 0x20 || ch > 0x3F) break; // not a sequence after all
        }
        return;
    }
    if (ch == 0x1B) {
        keys_.push_back(bios_key_for_char(0x1B));
        take_escape();
        return;
    }
    if (ch < 0x80) {
        if (const std::uint16_t alt = bios_key_for_alt(static_cast<std::uint8_t>(ch)); alt != 0) {
            keys_.push_back(alt);
            return;
        }
    }
    keys_.push_back(bios_key_for_char(0x1B));
    take_char(ch);
}

void TerminalHost::take_char(wint_t ch) {
    if (ch == 0x1B) {
        take_escape();
        return;
    }
    if (ch < 0x80) {
        keys_.push_back(bios_key_for_char(static_cast<std::uint8_t>(ch)));
        return;
    }
    if (!utf8_) {
        if (ch <= 0xFF) keys_.push_back(bios_key_for_char(static_cast<std::uint8_t>(ch)));
        return;
    }
    const int code = unicode_to_cp437(static_cast<char32_t>(ch));
    if (code > 0) keys_.push_back(bios_key_for_char(static_cast<std::uint8_t>(code)));
}

void TerminalHost::pump() {
    for (;;) {
        wint_t ch = 0;
        const int r = next_char(&ch);
        if (r == ERR) return;
        if (r == KEY_CODE_YES)
            take_code(static_cast<int>(ch));
        else
            take_char(ch);
    }
}

void TerminalHost::wait_for_input(int timeout_ms) {
    struct pollfd p {};
    p.fd = STDIN_FILENO;
    p.events = POLLIN;
    poll(&p, 1, timeout_ms); // a signal (a resize) ends the wait early, as it should
}

bool TerminalHost::key_waiting() {
    if (keys_.empty()) pump();
    return !keys_.empty();
}

std::uint16_t TerminalHost::read_key() {
    while (!key_waiting()) {
        present();
        wait_for_input(IDLE_WAIT_MS);
    }
    const std::uint16_t key = keys_.front();
    keys_.pop_front();
    return key;
}

void TerminalHost::idle(int) {
    if (key_waiting()) return;
    present();
    wait_for_input(IDLE_WAIT_MS);
}

} // namespace terminal
