// Key records, as a console gives them, to the PC's key words. The records
// are those wine's console gave for the keys tmux sends, and what Windows'
// own console gives for the keys a terminal cannot send (AltGr, the keypad,
// repeats).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>

#include "key_record.h"

namespace {

struct Record {
    const char* what;
    WORD vk, scan;
    wchar_t ch;
    DWORD state;
    std::uint16_t want;
};

KEY_EVENT_RECORD key(const Record& r, bool down = true) {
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
        std::snprintf(got, sizeof got, "%04X", console::pc_key_word(key(r)));
        char want[8];
        std::snprintf(want, sizeof want, "%04X", r.want);
        EXPECT_STREQ(got, want) << r.what;
    }
}

TEST(KeyRecord, KeyUpGivesNothing) {
    const Record x{"x", 'X', 0x2D, L'x', 0, 0};
    EXPECT_EQ(console::pc_key_word(key(x, false)), 0);
}

} // namespace
