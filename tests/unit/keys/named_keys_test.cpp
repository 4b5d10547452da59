// The named key codes against the key tables the hosts use: each name is
// the code get_char gives for the key word a host makes of that key.
#include <gtest/gtest.h>

#include <string>

#include "keymap.h"
#include <quorvandine/keys.h>

namespace named = quorvandine::keys;
using keys::TermKey;

namespace {

// What get_char makes of a key word: the character code, else 256 + scan.
int code_of(std::uint16_t word) {
    // The word 0x1E61 gives 0x61, the letter a; 0x3B00 has no character and gives 256 + 59 = 315.
    // The result is 1 to 255 or 256 to 511, never 0, so a 0 from the named functions, meaning no
    // code, can't be tested through here.
    return (word & 0xFF) != 0 ? (word & 0xFF) : 256 + (word >> 8);
}

TEST(NamedKeys, CursorAndEditingKeys) {
    // There is no column for Shift: these keys must give the same code with it as without.
    struct Case {
        TermKey key;
        int plain, with_ctrl, with_alt;
        const char* name;
    };
    const Case cases[] = {
        {TermKey::Up, named::UP, named::CTRL_UP, named::ALT_UP, "Up"},
        {TermKey::Down, named::DOWN, named::CTRL_DOWN, named::ALT_DOWN, "Down"},
        {TermKey::Left, named::LEFT, named::CTRL_LEFT, named::ALT_LEFT, "Left"},
        {TermKey::Right, named::RIGHT, named::CTRL_RIGHT, named::ALT_RIGHT, "Right"},
        {TermKey::Home, named::HOME, named::CTRL_HOME, named::ALT_HOME, "Home"},
        {TermKey::End, named::END, named::CTRL_END, named::ALT_END, "End"},
        {TermKey::PageUp, named::PGUP, named::CTRL_PGUP, named::ALT_PGUP, "PgUp"},
        {TermKey::PageDown, named::PGDN, named::CTRL_PGDN, named::ALT_PGDN, "PgDn"},
        {TermKey::Insert, named::INS, named::CTRL_INS, named::ALT_INS, "Ins"},
        {TermKey::Delete, named::DEL, named::CTRL_DEL, named::ALT_DEL, "Del"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(code_of(keys::bios_key_for(c.key)), c.plain) << c.name;
        EXPECT_EQ(code_of(keys::bios_key_for(c.key, keys::mod_shift)), c.plain)
            << "Shift-" << c.name;
        EXPECT_EQ(code_of(keys::bios_key_for(c.key, keys::mod_ctrl)), c.with_ctrl)
            << "Ctrl-" << c.name;
        EXPECT_EQ(code_of(keys::bios_key_for(c.key, keys::mod_alt)), c.with_alt)
            << "Alt-" << c.name;
    }
    // Shift-Tab is a key of its own here, not Tab with a modifier. The keypad's Enter, below, must
    // give the same codes as the names for Enter, plain and with Ctrl.
    EXPECT_EQ(code_of(keys::bios_key_for(TermKey::BackTab)), named::SHIFT_TAB);
    EXPECT_EQ(code_of(keys::bios_key_for_char(0x7F)), named::BACKSPACE);
    EXPECT_EQ(code_of(keys::bios_key_for_alt(0x7F)), named::ALT_BACKSPACE);
    EXPECT_EQ(code_of(keys::bios_key_for_modified('\t', keys::mod_ctrl)), named::CTRL_TAB);
    EXPECT_EQ(code_of(keys::bios_key_for_modified('2', keys::mod_ctrl)), named::CTRL_2);
    EXPECT_EQ(code_of(keys::bios_key_for(TermKey::KeypadEnter)), named::ENTER);
    EXPECT_EQ(code_of(keys::bios_key_for(TermKey::KeypadEnter, keys::mod_ctrl)), named::CTRL_ENTER);
}

TEST(NamedKeys, FunctionKeys) {
    const TermKey fkeys[] = {TermKey::F1, TermKey::F2,  TermKey::F3,  TermKey::F4,
                             TermKey::F5, TermKey::F6,  TermKey::F7,  TermKey::F8,
                             TermKey::F9, TermKey::F10, TermKey::F11, TermKey::F12};
    // The names count from 1 and the array from 0, so fkeys must stay in key order.
    for (int n = 1; n <= 12; ++n) {
        const TermKey k = fkeys[n - 1];
        EXPECT_EQ(code_of(keys::bios_key_for(k)), named::f(n)) << "F" << n;
        EXPECT_EQ(code_of(keys::bios_key_for(k, keys::mod_shift)), named::shift_f(n))
            << "Shift-F" << n;
        EXPECT_EQ(code_of(keys::bios_key_for(k, keys::mod_ctrl)), named::ctrl_f(n))
            << "Ctrl-F" << n;
        EXPECT_EQ(code_of(keys::bios_key_for(k, keys::mod_alt)), named::alt_f(n)) << "Alt-F" << n;
    }
    // A fixed number, so that names and tables can't drift together unnoticed: 256 + 0x3B. Numbers
    // outside 1 to 12 give 0.
    EXPECT_EQ(named::F1, 315);
    EXPECT_EQ(named::F12, named::f(12));
    EXPECT_EQ(named::f(0), 0);
    EXPECT_EQ(named::f(13), 0);
}

TEST(NamedKeys, AltAndCtrlWithCharacters) {
    // Each character here must have an Alt code: for one without, named::alt gives 0, which
    // code_of can't return, and the comparison would fail. The exclamation mark is therefore
    // checked on its own below.
    const std::string typed = "abcdefghijklmnopqrstuvwxyzABCXYZ0123456789-=[];'`\\,./";
    for (char ch : typed)
        EXPECT_EQ(code_of(keys::bios_key_for_alt(static_cast<std::uint8_t>(ch))), named::alt(ch))
            << "Alt-" << ch;
    // 256 + 0x2D, the scan code alone, as Alt leaves no character in the word.
    EXPECT_EQ(named::alt('x'), 301);
    EXPECT_EQ(named::alt('!'), 0);
    EXPECT_EQ(code_of(keys::bios_key_for_alt('\t')), named::ALT_TAB);
    EXPECT_EQ(code_of(keys::bios_key_for_alt('\r')), named::ALT_ENTER);
    EXPECT_EQ(code_of(keys::bios_key_for_alt(' ')), named::ALT_SPACE);
    // With Ctrl held a letter arrives as its place in the alphabet, so c is passed as 3. That
    // covers 8, 9 and 13 too, which must come out as the codes of Ctrl-H, Ctrl-I and Ctrl-M.
    for (char letter = 'a'; letter <= 'z'; ++letter)
        EXPECT_EQ(code_of(keys::bios_key_for_char(static_cast<std::uint8_t>(letter - 'a' + 1))),
                  named::ctrl(letter))
            << "Ctrl-" << letter;
    // The loop above tries small letters only; a capital must give the same code.
    EXPECT_EQ(named::ctrl('C'), 3);
    // The control codes 27..31 and Ctrl-2, by the key or its shifted
    // character, as the key tables make them; nothing else has a Ctrl code.
    for (char ch : std::string("[{\\|]}6^-_2@"))
        EXPECT_EQ(
            code_of(keys::bios_key_for_modified(static_cast<std::uint8_t>(ch), keys::mod_ctrl)),
            named::ctrl(ch))
            << "Ctrl-" << ch;
    // Compared with 0 directly, since code_of never returns it. The digits 2 and 6 are left out
    // because they have Ctrl codes and stand in the loop above.
    for (char ch : std::string("01345789=;'`,./!#"))
        EXPECT_EQ(named::ctrl(ch), 0) << "Ctrl-" << ch;
    EXPECT_EQ(code_of(keys::bios_key_for_char(0x7F)), named::BACKSPACE);
}

} // namespace
