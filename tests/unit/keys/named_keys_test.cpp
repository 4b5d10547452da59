// The named key codes against the key tables the hosts use: each name is
// the code get_char gives for the key word a host makes of that key.
#include <gtest/gtest.h>

#include <string>

#include "keymap.h"
#include <quorvandine/keys.h>

namespace keys = quorvandine::keys;

namespace {

// What get_char makes of a key word: the character code, else 256 + scan.
int code_of(std::uint16_t word) {
    return (word & 0xFF) != 0 ? (word & 0xFF) : 256 + (word >> 8);
}

TEST(NamedKeys, CursorAndEditingKeys) {
    struct Case {
        TermKey key;
        int plain, with_ctrl, with_alt;
        const char* name;
    };
    const Case cases[] = {
        {TermKey::Up, keys::UP, keys::CTRL_UP, keys::ALT_UP, "Up"},
        {TermKey::Down, keys::DOWN, keys::CTRL_DOWN, keys::ALT_DOWN, "Down"},
        {TermKey::Left, keys::LEFT, keys::CTRL_LEFT, keys::ALT_LEFT, "Left"},
        {TermKey::Right, keys::RIGHT, keys::CTRL_RIGHT, keys::ALT_RIGHT, "Right"},
        {TermKey::Home, keys::HOME, keys::CTRL_HOME, keys::ALT_HOME, "Home"},
        {TermKey::End, keys::END, keys::CTRL_END, keys::ALT_END, "End"},
        {TermKey::PageUp, keys::PGUP, keys::CTRL_PGUP, keys::ALT_PGUP, "PgUp"},
        {TermKey::PageDown, keys::PGDN, keys::CTRL_PGDN, keys::ALT_PGDN, "PgDn"},
        {TermKey::Insert, keys::INS, keys::CTRL_INS, keys::ALT_INS, "Ins"},
        {TermKey::Delete, keys::DEL, keys::CTRL_DEL, keys::ALT_DEL, "Del"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(code_of(bios_key_for(c.key)), c.plain) << c.name;
        EXPECT_EQ(code_of(bios_key_for(c.key, MOD_SHIFT)), c.plain) << "Shift-" << c.name;
        EXPECT_EQ(code_of(bios_key_for(c.key, MOD_CTRL)), c.with_ctrl) << "Ctrl-" << c.name;
        EXPECT_EQ(code_of(bios_key_for(c.key, MOD_ALT)), c.with_alt) << "Alt-" << c.name;
    }
    EXPECT_EQ(code_of(bios_key_for(TermKey::BackTab)), keys::SHIFT_TAB);
    EXPECT_EQ(code_of(bios_key_for(TermKey::Backspace)), keys::BACKSPACE);
    EXPECT_EQ(code_of(bios_key_for(TermKey::Backspace, MOD_ALT)), keys::ALT_BACKSPACE);
    EXPECT_EQ(code_of(bios_key_for(TermKey::KeypadEnter)), keys::ENTER);
    EXPECT_EQ(code_of(bios_key_for(TermKey::KeypadEnter, MOD_CTRL)), keys::CTRL_ENTER);
}

TEST(NamedKeys, FunctionKeys) {
    const TermKey fkeys[] = {TermKey::F1, TermKey::F2,  TermKey::F3,  TermKey::F4,
                             TermKey::F5, TermKey::F6,  TermKey::F7,  TermKey::F8,
                             TermKey::F9, TermKey::F10, TermKey::F11, TermKey::F12};
    for (int n = 1; n <= 12; ++n) {
        const TermKey k = fkeys[n - 1];
        EXPECT_EQ(code_of(bios_key_for(k)), keys::f(n)) << "F" << n;
        EXPECT_EQ(code_of(bios_key_for(k, MOD_SHIFT)), keys::shift_f(n)) << "Shift-F" << n;
        EXPECT_EQ(code_of(bios_key_for(k, MOD_CTRL)), keys::ctrl_f(n)) << "Ctrl-F" << n;
        EXPECT_EQ(code_of(bios_key_for(k, MOD_ALT)), keys::alt_f(n)) << "Alt-F" << n;
    }
    EXPECT_EQ(keys::F1, 315);
    EXPECT_EQ(keys::F12, keys::f(12));
    EXPECT_EQ(keys::f(0), 0);
    EXPECT_EQ(keys::f(13), 0);
}

TEST(NamedKeys, AltAndCtrlWithCharacters) {
    const std::string typed = "abcdefghijklmnopqrstuvwxyzABCXYZ0123456789-=[];'`\\,./";
    for (char ch : typed)
        EXPECT_EQ(code_of(bios_key_for_alt(static_cast<std::uint8_t>(ch))), keys::alt(ch))
            << "Alt-" << ch;
    EXPECT_EQ(keys::alt('x'), 301);
    EXPECT_EQ(keys::alt('!'), 0);
    EXPECT_EQ(code_of(bios_key_for_alt('\t')), keys::ALT_TAB);
    EXPECT_EQ(code_of(bios_key_for_alt('\r')), keys::ALT_ENTER);
    EXPECT_EQ(code_of(bios_key_for_alt(' ')), keys::ALT_SPACE);
    for (char letter = 'a'; letter <= 'z'; ++letter)
        EXPECT_EQ(code_of(bios_key_for_char(static_cast<std::uint8_t>(letter - 'a' + 1))),
                  keys::ctrl(letter))
            << "Ctrl-" << letter;
    EXPECT_EQ(keys::ctrl('C'), 3);
    EXPECT_EQ(code_of(bios_key_for_char(0x7F)), keys::BACKSPACE);
}

} // namespace
