// UTF-8 decoding of typed bytes, invalid input included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "utf8.h"

namespace {

using terminal::Utf8Decoder;

// One decoder takes all the bytes, so a sequence begun by one byte is still open when the next
// arrives. A character is added only when feed returns true; a sequence left open at the end adds
// nothing.
std::u32string decode(const std::vector<int>& bytes) {
    Utf8Decoder d;
    std::u32string out;
    for (int b : bytes) {
        char32_t ch = 0;
        if (d.feed(static_cast<std::uint8_t>(b), ch)) out += ch;
    }
    return out;
}

TEST(Utf8, Table) {
    struct Case {
        const char* what;
        std::vector<int> bytes;
        std::u32string want;
    };
    // By plain bit arithmetic E0 80 AF and F0 80 80 AF would both give 2F, a slash, and ED A0 80
    // would give D800. The rows want only the ASCII character behind them.
    const Case cases[] = {
        {"ASCII", {'a', '5'}, U"a5"},
        {"two bytes", {0xC3, 0xA9}, U"é"},
        {"three bytes", {0xE2, 0x94, 0x8C}, U"┌"},
        {"four bytes", {0xF0, 0x9F, 0x98, 0x80}, U"\U0001F600"},
        {"a broken sequence keeps the next byte", {0xE2, 0x82, '5'}, U"5"},
        {"stray continuation bytes", {0x80, 0xBF, 'x'}, U"x"},
        {"bytes that start nothing", {0xFF, 0xFE, 0xC0, 0xC1, 'y'}, U"y"},
        {"overlong forms", {0xE0, 0x80, 0xAF, 0xF0, 0x80, 0x80, 0xAF, 'z'}, U"z"},
        {"surrogates", {0xED, 0xA0, 0x80, 'q'}, U"q"},
        {"a new lead inside a sequence", {0xC3, 0xC3, 0xA9}, U"é"},
        {"Esc inside a sequence", {0xE2, 0x1B}, U"\x1B"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decode(c.bytes), c.want) << c.what;
}

} // namespace
