// Browser keydown events to the PC's key words: each row a key as a browser
// reports it (code, key, modifiers) and the word the program must get, or 0
// where the key is left to the browser.
#include <gtest/gtest.h>

#include "browser_keys.h"

namespace {

struct Case {
    const char* code;
    const char* key;
    const char* mods; // any of "s", "c", "a", "m"
    std::uint16_t want;
};

browser::Modifiers mods_of(const char* m) {
    browser::Modifiers mods;
    for (const char* p = m; *p != 0; ++p) {
        mods.shift = mods.shift || *p == 's';
        mods.ctrl = mods.ctrl || *p == 'c';
        mods.alt = mods.alt || *p == 'a';
        mods.meta = mods.meta || *p == 'm';
    }
    return mods;
}

void expect_words(std::initializer_list<Case> cases) {
    for (const Case& c : cases)
        EXPECT_EQ(browser::key_word(c.code, c.key, mods_of(c.mods)), c.want)
            << c.code << " '" << c.key << "' with '" << c.mods << "'";
}

TEST(BrowserKeys, CharactersAsTyped) {
    expect_words({
        {"KeyA", "a", "", 0x1E61},
        {"KeyA", "A", "s", 0x1E41},
        {"Digit7", "7", "", 0x0837},
        {"Minus", "-", "", 0x0C2D},
        {"Space", " ", "", 0x3920},
        {"KeyY", "z", "", 0x2C7A},   // z on a German keyboard: the character counts
        {"Quote", "é", "", 0x0082},  // CP437 where it has the character
        {"KeyE", "€", "", 0},        // and nothing where it has not
        {"Digit2", "☺", "", 0},      // a glyph of a control code is no control key
        {"KeyQ", "@", "ca", 0x0340}, // AltGr reports Ctrl and Alt: the character
        {"KeyA", "a", "m", 0},       // the command key is the browser's
    });
}

TEST(BrowserKeys, NamedKeysWithModifiers) {
    expect_words({
        {"Enter", "Enter", "", 0x1C0D},
        {"Enter", "Enter", "c", 0x1C0A},
        {"Enter", "Enter", "a", 0x1C00},
        {"Tab", "Tab", "", 0x0F09},
        {"Tab", "Tab", "s", 0x0F00},
        {"Backspace", "Backspace", "", 0x0E08},
        {"Escape", "Escape", "", 0x011B},
        {"Delete", "Delete", "", 0x5300},
        {"Insert", "Insert", "", 0x5200},
        {"ArrowLeft", "ArrowLeft", "", 0x4B00},
        {"ArrowRight", "ArrowRight", "", 0x4D00},
        {"ArrowLeft", "ArrowLeft", "c", 0x7300},
        {"ArrowUp", "ArrowUp", "a", 0x9800},
        {"Home", "Home", "", 0x4700},
        {"End", "End", "", 0x4F00},
        {"PageUp", "PageUp", "", 0x4900},
        {"PageDown", "PageDown", "", 0x5100},
        {"F1", "F1", "", 0x3B00},
        {"F1", "F1", "s", 0x5400},
        {"F1", "F1", "c", 0x5E00},
        {"F1", "F1", "a", 0x6800},
        {"F10", "F10", "", 0x4400},
        {"F11", "F11", "", 0x8500},
        {"F12", "F12", "s", 0x8800},
        {"F13", "F13", "", 0},
        {"ShiftLeft", "Shift", "s", 0},
        {"Quote", "Dead", "", 0},
        {"KeyA", "Process", "", 0},
    });
}

TEST(BrowserKeys, CtrlAndAltByThePlaceOfTheKey) {
    expect_words({
        {"KeyC", "c", "c", 0x2E03},
        {"KeyC", "C", "cs", 0x2E03},
        {"KeyX", "x", "a", 0x2D00},
        {"KeyY", "z", "a", 0x1500}, // Alt with the key at Y's place, whatever it types
        {"Digit1", "1", "a", 0x7800},
        {"Digit0", "0", "a", 0x8100},
        {"Digit2", "2", "c", 0x0300},
        {"Digit6", "6", "c", 0x071E},
        {"Digit1", "1", "c", 0}, // the PC has no Ctrl-1
        {"Backquote", "^", "c", 0},
        {"IntlBackslash", "<", "a", 0},
    });
}

TEST(BrowserKeys, KeypadByCode) {
    expect_words({
        {"Numpad4", "4", "", 0x4B34},
        {"Numpad4", "ArrowLeft", "", 0x4B00}, // Num Lock off: the cursor key
        {"NumpadAdd", "+", "", 0x4E2B},
        {"NumpadMultiply", "*", "", 0x372A},
        {"NumpadDecimal", ".", "", 0x532E},
        {"NumpadEnter", "Enter", "", 0x1C0D},
    });
}

} // namespace
