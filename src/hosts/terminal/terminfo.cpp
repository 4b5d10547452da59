// One reading of the terminal description's strings, and its key strings
// for the key decoder; calls terminfo only.
#include "terminfo.h"

#include <cstdio>
#include <string>
#include <unistd.h>

#include "key_decoder.h"

#include <curses.h>
#include <term.h>

namespace terminal {

namespace {

using keys::TermKey;

struct KeyCap {
    const char* name;
    TermKey key;
};
constexpr KeyCap key_caps[] = {
    {"kcuu1", TermKey::Up},     {"kcud1", TermKey::Down},   {"kcub1", TermKey::Left},
    {"kcuf1", TermKey::Right},  {"khome", TermKey::Home},   {"kend", TermKey::End},
    {"kpp", TermKey::PageUp},   {"knp", TermKey::PageDown}, {"kich1", TermKey::Insert},
    {"kdch1", TermKey::Delete}, {"kcbt", TermKey::BackTab}, {"kent", TermKey::KeypadEnter},
    {"ka1", TermKey::Home},     {"ka3", TermKey::PageUp},   {"kc1", TermKey::End},
    {"kc3", TermKey::PageDown}, {"kf1", TermKey::F1},       {"kf2", TermKey::F2},
    {"kf3", TermKey::F3},       {"kf4", TermKey::F4},       {"kf5", TermKey::F5},
    {"kf6", TermKey::F6},       {"kf7", TermKey::F7},       {"kf8", TermKey::F8},
    {"kf9", TermKey::F9},       {"kf10", TermKey::F10},     {"kf11", TermKey::F11},
    {"kf12", TermKey::F12},
};

// The Shift keys (kLFT, kUP, …) and, with xterm's modifier number after
// the name, Alt (3) and Ctrl (5).
constexpr KeyCap modified_caps[] = {
    {"kUP", TermKey::Up},      {"kDN", TermKey::Down},      {"kLFT", TermKey::Left},
    {"kRIT", TermKey::Right},  {"kHOM", TermKey::Home},     {"kEND", TermKey::End},
    {"kPRV", TermKey::PageUp}, {"kNXT", TermKey::PageDown}, {"kIC", TermKey::Insert},
    {"kDC", TermKey::Delete},
};

} // namespace

const char* terminal_string(const char* name) {
    const char* s = tigetstr(name);
    return s == nullptr || s == reinterpret_cast<char*>(-1) ? nullptr : s;
}

namespace {

std::string* captured = nullptr;

int capture(int c) {
    captured->push_back(static_cast<char>(c));
    return c;
}

} // namespace

// Written past curses, between its updates (it has flushed its own output by
// then): a putp of ours would sit in curses' buffer, which its next update
// throws away.
void clear_whole_terminal() {
    std::string bytes;
    captured = &bytes;
    for (const char* name : {"sgr0", "clear"})
        if (const char* s = terminal_string(name)) tputs(s, 1, capture);
    captured = nullptr;
    std::fflush(stdout);
    for (std::size_t at = 0; at < bytes.size();) {
        const ssize_t n = write(STDOUT_FILENO, bytes.data() + at, bytes.size() - at);
        if (n <= 0) return;
        at += static_cast<std::size_t>(n);
    }
}

void add_description_keys(KeyDecoder& decoder) {
    for (const KeyCap& c : key_caps)
        if (const char* s = terminal_string(c.name)) decoder.add_sequence(s, c.key);
    for (const KeyCap& c : modified_caps) {
        if (const char* s = terminal_string(c.name))
            decoder.add_sequence(s, c.key, keys::mod_shift);
        for (const char* m : {"3", "5"}) {
            const std::string name = std::string(c.name) + m;
            if (const char* s = terminal_string(name.c_str()))
                decoder.add_sequence(s, c.key, m[0] == '3' ? keys::mod_alt : keys::mod_ctrl);
        }
    }
}

} // namespace terminal
