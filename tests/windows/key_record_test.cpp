// Key records, as a console gives them, to the PC's key words. The records
// are those wine's console gave for the keys tmux sends, and what Windows'
// own console gives for the keys a terminal cannot send (AltGr, the keypad,
// repeats).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "key_record.h"

namespace {

// Builds Windows key records by hand and compares the 16-bit key words that pc_key_word makes of
// them. The first table takes one key press at a time. The later tests pass whole runs of presses
// and releases through it and join the words that are not zero, which shows that a character typed
// through several records comes out once. Both ways of building records end in the same helper, so
// a press and its release differ in the key-down flag and in whatever the caller changes.
struct Record {
    const char* what;
    WORD vk, scan;
    wchar_t ch;
    DWORD state;
    std::uint16_t want;
};

KEY_EVENT_RECORD key(const Record& r, bool down = true) {
    // Value-initialised, so that nothing is left undefined in the record.
    KEY_EVENT_RECORD k{};
    k.bKeyDown = down ? TRUE : FALSE;
    k.wRepeatCount = 1;
    k.wVirtualKeyCode = r.vk;
    k.wVirtualScanCode = r.scan;
    k.uChar.UnicodeChar = r.ch;
    k.dwControlKeyState = r.state;
    return k;
}

TEST(KeyRecord, GivesThePcsWords) {
    // The scan code is usually the high byte and the character the low one: x is 0x2D and 0x78,
    // giving 0x2D78. Alt clears the character, so Alt-x is 0x2D00. Some keys get another high byte
    // altogether, such as F11, whose 0x57 becomes 0x85. Right Alt together with left Ctrl is AltGr
    // and types its character. Zero means that the record gives no key.
    const Record cases[] = {
        {"x", 'X', 0x2D, L'x', 0, 0x2D78},
        {"X", 'X', 0x2D, L'X', SHIFT_PRESSED, 0x2D58},
        {"1", '1', 0x02, L'1', 0, 0x0231},
        {"Enter", VK_RETURN, 0x1C, L'\r', 0, 0x1C0D},
        {"Ctrl-Enter", VK_RETURN, 0x1C, L'\n', LEFT_CTRL_PRESSED, 0x1C0A},
        {"keypad Enter", VK_RETURN, 0x1C, L'\r', ENHANCED_KEY, 0x1C0D},
        {"Esc without a character", VK_ESCAPE, 0x01, 0, 0, 0x011B},
        {"Esc", VK_ESCAPE, 0x01, 0x1B, 0, 0x011B},
        {"Tab", VK_TAB, 0x0F, L'\t', 0, 0x0F09},
        {"Shift-Tab", VK_TAB, 0x0F, L'\t', SHIFT_PRESSED, 0x0F00},
        {"Ctrl-Tab", VK_TAB, 0x0F, 0, LEFT_CTRL_PRESSED, 0x9400},
        {"Backspace", VK_BACK, 0x0E, 0x08, 0, 0x0E08},
        {"Ctrl-Backspace", VK_BACK, 0x0E, 0x7F, LEFT_CTRL_PRESSED, 0x0E7F},
        {"Alt-Backspace", VK_BACK, 0x0E, 0x08, LEFT_ALT_PRESSED, 0x0E00},
        {"Left", VK_LEFT, 0x4B, 0, 0, 0x4B00},
        {"Left on the cursor block", VK_LEFT, 0x4B, 0, ENHANCED_KEY, 0x4B00},
        {"Del", VK_DELETE, 0x53, 0, ENHANCED_KEY, 0x5300},
        {"Home", VK_HOME, 0x47, 0, 0, 0x4700},
        {"End", VK_END, 0x4F, 0, 0, 0x4F00},
        {"F1", VK_F1, 0x3B, 0, 0, 0x3B00},
        {"F10", VK_F10, 0x44, 0, 0, 0x4400},
        {"F11", VK_F11, 0x57, 0, 0, 0x8500},
        {"F12", VK_F12, 0x58, 0, 0, 0x8600},
        {"Shift-F1", VK_F1, 0x3B, 0, SHIFT_PRESSED, 0x5400},
        {"Alt-F1", VK_F1, 0x3B, 0, LEFT_ALT_PRESSED, 0x6800},
        {"Alt-x", 'X', 0x2D, L'x', LEFT_ALT_PRESSED, 0x2D00},
        {"Alt-x without a character", 'X', 0x2D, 0, LEFT_ALT_PRESSED, 0x2D00},
        {"Alt-1", '1', 0x02, L'1', LEFT_ALT_PRESSED, 0x7800},
        {"Ctrl-A", 'A', 0x1E, 0x01, LEFT_CTRL_PRESSED, 0x1E01},
        {"Ctrl-2 (Ctrl-@), no character", '2', 0x03, 0, LEFT_CTRL_PRESSED, 0x0300},
        {"Ctrl-Shift-2, as wine gives a terminal's NUL", '2', 0x03, 0,
         SHIFT_PRESSED | LEFT_CTRL_PRESSED, 0x0300},
        {"Ctrl-6 without a character", '6', 0x07, 0, LEFT_CTRL_PRESSED, 0x071E},
        {"Ctrl-minus without a character", VK_OEM_MINUS, 0x0C, 0, LEFT_CTRL_PRESSED, 0x0C1F},
        {"Ctrl-1: the PC has none", '1', 0x02, 0, LEFT_CTRL_PRESSED, 0},
        {"Ctrl-Left", VK_LEFT, 0x4B, 0, LEFT_CTRL_PRESSED, 0x7300},
        {"Ctrl-Home", VK_HOME, 0x47, 0, RIGHT_CTRL_PRESSED | ENHANCED_KEY, 0x7700},
        {"keypad 7 with NumLock", VK_NUMPAD7, 0x47, L'7', NUMLOCK_ON, 0x4737},
        {"keypad minus", VK_SUBTRACT, 0x4A, L'-', 0, 0x4A2D},
        {"AltGr-@ (a German layout's Q)", 'Q', 0x10, L'@', RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED,
         0x1040},
        {"AltGr-e, a character of the code page", 'E', 0x12, L'\u00e9',
         RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED, 0x0082},
        {"a typed character outside the code page", 0, 0, L'\u20ac', 0, 0},
        {"a character without a scan code", 0, 0, L'a', 0, 0x1E61},
        {"Shift alone", VK_SHIFT, 0x2A, 0, SHIFT_PRESSED, 0},
        {"Ctrl alone", VK_CONTROL, 0x1D, 0, LEFT_CTRL_PRESSED, 0},
    };
    for (const Record& r : cases) {
        char got[8];
        // Written as four hex digits, so that a failure shows the words as they stand in the
        // table; with the closing null they fit the eight bytes.
        std::snprintf(got, sizeof got, "%04X", console::pc_key_word(key(r)));
        char want[8];
        std::snprintf(want, sizeof want, "%04X", r.want);
        EXPECT_STREQ(got, want) << r.what;
    }
}

TEST(KeyRecord, KeyUpGivesNothing) {
    // The same record gives 0x2D78 when pressed, so the key-down flag alone makes the difference.
    // Its last field is not read here.
    const Record x{"x", 'X', 0x2D, L'x', 0, 0};
    EXPECT_EQ(console::pc_key_word(key(x, false)), 0);
}

} // namespace

namespace {

// What a run of records read in one burst types, as the words in order.
std::string typed(const std::vector<KEY_EVENT_RECORD>& records) {
    std::string words;
    bool after_cr = false;
    for (const KEY_EVENT_RECORD& r : records) {
        if (console::pasted_line_feed(r, after_cr)) continue;
        const std::uint16_t w = console::pc_key_word(r);
        if (w == 0) continue;
        char one[8];
        std::snprintf(one, sizeof one, "%s%04X", words.empty() ? "" : " ", w);
        words += one;
    }
    return words;
}

KEY_EVENT_RECORD down(WORD vk, WORD scan, wchar_t ch, DWORD state) {
    // The empty name and the zero only fill the record's first and last fields, which key does not
    // read.
    return key({"", vk, scan, ch, state, 0}, true);
}
KEY_EVENT_RECORD up(WORD vk, WORD scan, wchar_t ch, DWORD state) {
    return key({"", vk, scan, ch, state, 0}, false);
}

// The state while Alt is held for keypad entry. NumLock is on as well, so the Alt release further
// down keeps that flag and drops only the Alt one.
constexpr DWORD ALT = LEFT_ALT_PRESSED | NUMLOCK_ON;

// Alt held, keypad digits pressed and released: the console's records, the
// digits with or without a character of their own.
std::vector<KEY_EVENT_RECORD> alt_keypad(std::initializer_list<int> digits, wchar_t composed,
                                         bool digit_chars = false) {
    // Indexed by the digit, not in the order of the keys: 0 is 0x52, 1 is 0x4F and 7 is 0x47.
    static constexpr WORD scans[] = {0x52, 0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49};
    std::vector<KEY_EVENT_RECORD> r{down(VK_MENU, 0x38, 0, ALT)};
    for (const int d : digits) {
        // The virtual keys of the keypad digits follow one another, so the digit can simply be
        // added.
        const auto vk = static_cast<WORD>(VK_NUMPAD0 + d);
        const wchar_t ch = digit_chars ? static_cast<wchar_t>(L'0' + d) : 0;
        r.push_back(down(vk, scans[d], ch, ALT));
        r.push_back(up(vk, scans[d], ch, ALT));
    }
    // The composed character travels on the release of Alt, so this one release has to type
    // something although other releases type nothing. A zero here means that nothing was composed.
    r.push_back(up(VK_MENU, 0x38, composed, NUMLOCK_ON));
    return r;
}

TEST(KeyRecord, AltReleaseTypesWhatTheConsoleComposedOnce) {
    struct Case {
        const char* what;
        std::vector<KEY_EVENT_RECORD> records;
        const char* want;
    };
    const Case cases[] = {
        {"Alt + keypad 1 3 0: e acute, its code 130", alt_keypad({1, 3, 0}, L'\u00e9'), "0082"},
        {"Alt + keypad 0 2 3 3: the same e acute", alt_keypad({0, 2, 3, 3}, L'\u00e9'), "0082"},
        {"the digits carrying characters type nothing either",
         alt_keypad({1, 3, 0}, L'\u00e9', true), "0082"},
        {"Alt + keypad 1 5 9, digits carrying characters: f-hook, its code 159, only",
         alt_keypad({1, 5, 9}, L'\u0192', true), "009F"},
        {"every keypad digit under Alt, carrying its character, types nothing itself",
         alt_keypad({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 0, true), ""},
        {"Alt + keypad 6 5: A, with scan code 0 as on the PC", alt_keypad({6, 5}, L'A'), "0041"},
        {"a pasted character outside the code page", alt_keypad({8, 3, 6, 4}, L'\u20ac'), ""},
        {"Alt pressed and released alone", alt_keypad({}, 0), ""},
        {"x pressed and released", {down('X', 0x2D, L'x', 0), up('X', 0x2D, L'x', 0)}, "2D78"},
        {"Alt-x, then Alt released",
         {down(VK_MENU, 0x38, 0, ALT), down('X', 0x2D, L'x', ALT), up('X', 0x2D, L'x', ALT),
          up(VK_MENU, 0x38, 0, NUMLOCK_ON)},
         "2D00"},
        {"a pasted character given as a press and a release",
         {down(0, 0, L'\u00e9', 0), up(0, 0, L'\u00e9', 0)},
         "0082"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(typed(c.records), c.want) << c.what;
}

// A pressed key and its release.
std::vector<KEY_EVENT_RECORD> stroke(WORD vk, WORD scan, wchar_t ch, DWORD state = 0) {
    return {down(vk, scan, ch, state), up(vk, scan, ch, state)};
}

std::vector<KEY_EVENT_RECORD> joined(std::initializer_list<std::vector<KEY_EVENT_RECORD>> parts) {
    std::vector<KEY_EVENT_RECORD> all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST(KeyRecord, PastedLineBreakIsOneEnter) {
    const auto cr = stroke(VK_RETURN, 0x1C, L'\r');
    // wine's console: the LF of a Unix terminal as Ctrl-Enter, Ctrl around it.
    const auto wine_lf = joined({{down(VK_CONTROL, 0x1D, 0, LEFT_CTRL_PRESSED)},
                                 stroke(VK_RETURN, 0x1C, L'\n', LEFT_CTRL_PRESSED),
                                 {up(VK_CONTROL, 0x1D, 0, 0)}});
    const auto lf_key = stroke(0xE4, 0, L'\n'); // a line feed as a key of its own
    const auto two = stroke('2', 0x03, L'2');
    struct Case {
        const char* what;
        std::vector<KEY_EVENT_RECORD> records;
        const char* want;
    };
    const Case cases[] = {
        {"2, CR, wine's LF: 2 and one Enter", joined({two, cr, wine_lf}), "0332 1C0D"},
        {"CR and an LF key: one Enter", joined({cr, lf_key}), "1C0D"},
        {"wine's LF alone: Ctrl-Enter, as typed", wine_lf, "1C0A"},
        {"an LF key alone", lf_key, "240A"},
        {"CR, 2, LF: the LF stays", joined({cr, two, lf_key}), "1C0D 0332 240A"},
        {"CR LF CR LF: two Enters", joined({cr, wine_lf, cr, wine_lf}), "1C0D 1C0D"},
        {"CR LF LF: the second LF stays", joined({cr, lf_key, lf_key}), "1C0D 240A"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(typed(c.records), c.want) << c.what;
}

} // namespace
