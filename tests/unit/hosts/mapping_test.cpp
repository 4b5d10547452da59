// The terminal host's mappings: keys, colours and the PC character set.
#include <gtest/gtest.h>

#include "colours.h"
#include "keymap.h"
#include <quorvandine/cp437.h>

namespace {

using namespace keys;
using namespace colours;

// A word carries the scan code in its high byte and the character in its low byte: 'a' is 0x1E61
// and 'A' is 0x1E41, one key 0x1E with two characters. Both 0x08 and 0x7F must come out as
// Backspace, 0x0E08. A control byte takes the scan code of its letter's key, so 0x03 shares 0x2E
// with C and '\n' is J's 0x240A, apart from Enter's 0x1C0D. Bytes such as 0x82 have no key and
// keep scan code 0.
TEST(KeyMap, Characters) {
    struct Case {
        // An int, since 0x82 and 0xFF in a braced list would be a narrowing error where char is
        // signed; it also makes a failure print the number.
        int ch;
        std::uint16_t word;
    };
    const Case cases[] = {
        {'a', 0x1E61},  {'A', 0x1E41},  {'1', 0x0231},  {'!', 0x0221},  {'-', 0x0C2D},
        {' ', 0x3920},  {'y', 0x1579},  {'N', 0x314E},  {'\r', 0x1C0D}, {'\n', 0x240A},
        {0x08, 0x0E08}, {0x7F, 0x0E08}, {'\t', 0x0F09}, {0x1B, 0x011B}, {0x03, 0x2E03},
        {0x13, 0x1F13}, {0x82, 0x0082}, {0xFF, 0x00FF},
    };
    for (const Case c : cases)
        EXPECT_EQ(bios_key_for_char(static_cast<std::uint8_t>(c.ch)), c.word) << "char " << c.ch;
}

TEST(KeyMap, SpecialKeysGiveTheirScanCodes) {
    struct Case {
        TermKey key;
        std::uint16_t word;
        // The word folded into one number, worked out in the loop below.
        int code;
    };
    const Case cases[] = {
        {TermKey::Left, 0x4B00, 331},   {TermKey::Right, 0x4D00, 333},
        {TermKey::Delete, 0x5300, 339}, {TermKey::BackTab, 0x0F00, 271},
        {TermKey::Up, 0x4800, 328},     {TermKey::Down, 0x5000, 336},
        {TermKey::Home, 0x4700, 327},   {TermKey::End, 0x4F00, 335},
        {TermKey::PageUp, 0x4900, 329}, {TermKey::PageDown, 0x5100, 337},
        {TermKey::Insert, 0x5200, 338}, {TermKey::F1, 0x3B00, 315},
        {TermKey::F10, 0x4400, 324},    {TermKey::F11, 0x8500, 389},
        {TermKey::F12, 0x8600, 390},    {TermKey::KeypadEnter, 0x1C0D, 13},
    };
    for (const Case c : cases) {
        const std::uint16_t w = bios_key_for(c.key);
        EXPECT_EQ(w, c.word) << "key " << static_cast<int>(c.key);
        // A non-zero low byte is the character itself, so keypad Enter's 0x1C0D gives 13. With a
        // zero low byte the scan code counts from 256 up: Left is 0x4B00, and 256 + 75 = 331.
        const int code = (w & 0xFF) != 0 ? (w & 0xFF) : 256 + (w >> 8);
        EXPECT_EQ(code, c.code) << "key " << static_cast<int>(c.key);
    }
}

// With Alt the low byte is zero and the key alone decides, so 'x' and 'X' agree, as do '1' and
// '!'. The digit row has codes of its own, from 0x78 for '1' to 0x81 for '0'. A result of 0 means
// there is no such key word, as for 0x01 and '\n'.
TEST(KeyMap, AltKeys) {
    struct Case {
        char ch;
        std::uint16_t word;
    };
    // Case is spelled out in each entry because a range-for cannot deduce a type from bare nested
    // braces.
    for (const Case c :
         {Case{'x', 0x2D00}, Case{'X', 0x2D00}, Case{'q', 0x1000}, Case{'1', 0x7800},
          Case{'9', 0x8000}, Case{'0', 0x8100}, Case{'[', 0x1A00}, Case{'!', 0x7800},
          Case{'_', 0x8200}, Case{',', 0x3300}, Case{'\r', 0x1C00}, Case{0x7F, 0x0E00},
          Case{'\t', 0xA500}, Case{' ', 0x3900}, Case{0x01, 0}, Case{'\n', 0}})
        EXPECT_EQ(bios_key_for_alt(static_cast<std::uint8_t>(c.ch)), c.word) << c.ch;
}

// A character key with modifiers reported apart, as CSI u and the page's
// key events give it.
TEST(KeyMap, ModifiedCharacterKeys) {
    constexpr unsigned S = mod_shift, A = mod_alt, C = mod_ctrl, M = mod_meta;
    struct Case {
        int ch;
        unsigned mods;
        std::uint16_t word;
    };
    // Ctrl keeps the low five bits of a letter: 'Z' is 0x5A, which gives 0x1A under scan code
    // 0x2C. Shift turns 'a' into 'A' but leaves '1' alone, as the shifted sign depends on the
    // keyboard layout. Alt wins over Ctrl, Meta acts as Alt, and Escape stays 0x011B under each
    // modifier tried. Ctrl with '1', '.' or '=' gives 0, and so does 0x82 with Ctrl or Alt. The
    // last row holds that a modifier value of 64 leaves the plain word.
    const Case cases[] = {
        {'a', 0, 0x1E61},      {'a', S, 0x1E41},     {'A', S, 0x1E41},
        {'1', S, 0x0231},      {'!', S, 0x0221},     {'a', C, 0x1E01},
        {'Z', C, 0x2C1A},      {'a', C | S, 0x1E01}, {'c', C, 0x2E03},
        {'l', C, ctrl_l_word}, {'[', C, 0x1A1B},     {'\\', C, 0x2B1C},
        {']', C, 0x1B1D},      {'6', C, 0x071E},     {'^', C | S, 0x071E},
        {'-', C, 0x0C1F},      {'_', C | S, 0x0C1F}, {'2', C, 0x0300},
        {' ', C, 0x3920},      {'\t', C, 0x9400},    {'\r', C, 0x1C0A},
        {'\r', S, 0x1C0D},     {0x7F, C, 0x0E7F},    {0x08, C, 0x0E7F},
        {0x7F, S, 0x0E08},     {'\t', S, 0x0F00},    {0x1B, C, 0x011B},
        {0x1B, S, 0x011B},     {0x1B, A, 0x011B},    {0x1B, C | A | S, 0x011B},
        {'x', A, 0x2D00},      {'x', M, 0x2D00},     {'a', C | A, 0x1E00},
        {']', A, 0x1B00},      {'_', A | S, 0x8200}, {'\t', A, 0xA500},
        {'1', C, 0},           {'.', C, 0},          {'=', C, 0},
        {0x82, 0, 0x0082},     {0x82, S, 0x0082},    {0x82, C, 0},
        {0x82, A, 0},          {'a', 64, 0x1E61},
    };
    for (const Case c : cases)
        EXPECT_EQ(bios_key_for_modified(static_cast<std::uint8_t>(c.ch), c.mods), c.word)
            << "char " << c.ch << " mods " << c.mods;
}

TEST(Colours, PcOrderToTerminalOrder) {
    // Red and blue swap places, bits 2 and 0, while green and the bright bit stay: 3 (0011)
    // becomes 6 (0110), and 11 (1011) becomes 14 (1110). Applying the swap twice gives the first
    // number back.
    const int want[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int c = 0; c < 16; ++c)
        EXPECT_EQ(pc_to_terminal_colour(c), want[c]) << c;
}

// A look as a terminal with fewer colours, or none, stands in for it. The
// looks themselves are the core's (its tests hold every attribute).
TEST(Colours, Styles) {
    struct Case {
        std::uint8_t attr;
        bool mono; // video mode 7
        ColourMode mode;
        // In terminal order, not PC order: attribute 0x4E has PC colours 14 on 4, which are
        // expected as 11 on 1.
        int fg, bg;
        bool bold, blink, reverse, underline, invisible;
    };
    // Bit 7 is blink, so 0x9C is colour 12 on 1, blinking, expected as 9 on 4. With eight colours
    // a bright foreground becomes its dim one plus bold: 0x1F gives 7 on 4, bold. Without colours,
    // 0x70 turns into reverse, 0x01 into underline and 0x00 into invisible.
    const Case cases[] = {
        {0x07, false, ColourMode::Colour16, 7, 0, false, false, false, false, false},
        {0x12, false, ColourMode::Colour16, 2, 4, false, false, false, false, false},
        {0x1F, false, ColourMode::Colour16, 15, 4, false, false, false, false, false},
        {0x4E, false, ColourMode::Colour16, 11, 1, false, false, false, false, false},
        {0x9C, false, ColourMode::Colour16, 9, 4, false, true, false, false, false},
        {0x1F, false, ColourMode::Colour8, 7, 4, true, false, false, false, false},
        {0x70, false, ColourMode::Colour8, 0, 7, false, false, false, false, false},
        {0x0F, false, ColourMode::Mono, 7, 0, true, false, false, false, false},
        {0x70, false, ColourMode::Mono, 7, 0, false, false, true, false, false},
        {0x01, false, ColourMode::Mono, 7, 0, false, false, false, true, false},
        {0x00, false, ColourMode::Mono, 7, 0, false, false, false, false, true},
        // Mode 7 in colours, and on a terminal without them.
        {0x70, true, ColourMode::Colour16, 0, 7, false, false, false, false, false},
        {0x0F, true, ColourMode::Colour16, 15, 0, false, false, false, false, false},
        {0x09, true, ColourMode::Colour8, 7, 0, true, false, false, true, false},
        {0x78, true, ColourMode::Mono, 7, 0, false, false, true, false, false},
        {0x09, true, ColourMode::Mono, 7, 0, true, false, false, true, false},
        {0x88, true, ColourMode::Mono, 7, 0, false, true, false, false, true},
        {0x17, true, ColourMode::Mono, 7, 0, false, false, false, false, false},
    };
    for (const Case c : cases) {
        const CellStyle s = style_for(c.attr, c.mono, c.mode);
        // The attribute is printed in decimal, so a failure in a 0x1F row reads "attr 31".
        const std::string what = "attr " + std::to_string(c.attr) + (c.mono ? " mode 7" : "") +
                                 " terminal mode " + std::to_string(static_cast<int>(c.mode));
        // A style without colours is judged by its flags alone; the 7 and 0 in the Mono rows are
        // not compared.
        if (c.mode != ColourMode::Mono) {
            EXPECT_EQ(s.fg, c.fg) << what;
            EXPECT_EQ(s.bg, c.bg) << what;
        }
        EXPECT_EQ(s.bold, c.bold) << what;
        EXPECT_EQ(s.blink, c.blink) << what;
        EXPECT_EQ(s.reverse, c.reverse) << what;
        EXPECT_EQ(s.underline, c.underline) << what;
        EXPECT_EQ(s.invisible, c.invisible) << what;
    }
}

// Codes below 0x20 are glyphs here, not controls: 0x0D is a note and 0x08 a bullet in a box. Code
// 0 is the exception and gives a blank.
TEST(CodePage437, SpotChecks) {
    struct Case {
        int code;
        char32_t u;
    };
    for (const Case c :
         {Case{0xB3, U'│'}, Case{0xC4, U'─'}, Case{0xDA, U'┌'}, Case{0x82, U'é'}, Case{0x01, U'☺'},
          Case{0x7F, U'⌂'}, Case{0x00, U' '}, Case{0x41, U'A'}, Case{0xC9, U'╔'}, Case{0xDB, U'█'},
          Case{0xE1, U'ß'}, Case{0xFE, U'■'}, Case{0x0D, U'♪'}, Case{0x08, U'◘'}})
        EXPECT_EQ(pc::cp437_to_unicode(static_cast<std::uint8_t>(c.code)), c.u) << c.code;
}

TEST(CodePage437, EveryUpperCodeRoundTrips) {
    // The counter is an int because an eight-bit one would wrap from 0xFF to 0 and never end the
    // loop.
    for (int code = 0x80; code <= 0xFF; ++code)
        EXPECT_EQ(pc::unicode_to_cp437(pc::cp437_to_unicode(static_cast<std::uint8_t>(code))),
                  code);
    // The way back covers the upper half only, so -1 comes even for 'A', which has code 0x41. A
    // caller has to deal with ASCII itself and test for -1 before narrowing the result to a byte,
    // where it would become 0xFF.
    EXPECT_EQ(pc::unicode_to_cp437(U'A'), -1);
    EXPECT_EQ(pc::unicode_to_cp437(U'☺'), -1) << "never a control code";
    EXPECT_EQ(pc::unicode_to_cp437(U'€'), -1);
}

// The letters are those of the VT100 line-drawing set, in which 'q' is a horizontal line and 'x' a
// vertical one. Double lines share them with single ones: 0xCD gives 'q' just as 0xC4 does.
TEST(CodePage437, FallbacksWithoutUnicode) {
    struct Case {
        int code;
        // 0 when the set has no glyph for the code, as for 'A' and 0x82.
        char letter;
        // '?' where ASCII has no such character, box lines included; code 0 gives a space.
        char ascii;
    };
    for (const Case c :
         {Case{0xDA, 'l', '?'}, Case{0xBF, 'k', '?'}, Case{0xC0, 'm', '?'}, Case{0xD9, 'j', '?'},
          Case{0xC4, 'q', '?'}, Case{0xB3, 'x', '?'}, Case{0xCD, 'q', '?'}, Case{0xBA, 'x', '?'},
          Case{0xC5, 'n', '?'}, Case{0xB0, 'a', '?'}, Case{0xDB, '0', '?'}, Case{0x41, 0, 'A'},
          Case{0x82, 0, '?'}, Case{0x00, 0, ' '}, Case{0x01, 0, '?'}}) {
        EXPECT_EQ(pc::line_drawing_letter(static_cast<std::uint8_t>(c.code)), c.letter) << c.code;
        EXPECT_EQ(pc::ascii_fallback(static_cast<std::uint8_t>(c.code)), c.ascii) << c.code;
    }
}

} // namespace
