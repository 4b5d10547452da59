// The page as text for the normal screen: rows up to the last non-blank one,
// trailing blanks dropped, glyphs as UTF-8 or plain ASCII.
#include <gtest/gtest.h>

#include <string>

#include "page_text.h"
#include <machine_state.h>

namespace {

void put(int col, int row, std::uint8_t ch) {
    pokeb(pc::COLOUR_SEG, pc::cell_offset(col, row), static_cast<char>(ch));
}

std::string text_of_page() {
    static char out[terminal::PAGE_TEXT_BYTES];
    return std::string(out, terminal::page_text(pc::shown_page(), out));
}

TEST(PageText, RowsUpToTheLastNonBlankOneInEitherGlyphSet) {
    struct Case {
        bool utf8;
        const char* want;
    };
    const Case cases[] = {
        {true, "\n\xE2\x94\x8C\xE2\x94\x80 Out of memory\n\n\xC3\xA9\n"},
        {false, "\n++ Out of memory\n\n?\n"},
    };
    for (const Case& c : cases) {
        pc::reset_machine();
        put(0, 1, 0xDA);
        put(1, 1, 0xC4);
        const char message[] = " Out of memory";
        for (int k = 0; message[k] != 0; ++k)
            put(2 + k, 1, static_cast<std::uint8_t>(message[k]));
        put(0, 3, 0x82);
        put(40, 2, 0); // a NUL shows as a blank, like the rest of row 2
        terminal::prepare_page_text(c.utf8);
        EXPECT_EQ(text_of_page(), c.want) << (c.utf8 ? "UTF-8" : "ASCII");
    }
    pc::reset_machine();
    EXPECT_EQ(text_of_page(), "") << "a blank page writes nothing";
}

TEST(PageText, AFullPageFitsItsRoom) {
    pc::reset_machine();
    for (int r = 0; r < pc::SCREEN_ROWS; ++r)
        for (int c = 0; c < pc::SCREEN_COLS; ++c)
            put(c, r, 0xC5); // three bytes of UTF-8 each
    terminal::prepare_page_text(true);
    EXPECT_EQ(text_of_page().size(), terminal::PAGE_TEXT_BYTES);
}

} // namespace
