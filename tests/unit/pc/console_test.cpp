// Console output lands in video memory as the DOS console shows it.
#include <gtest/gtest.h>

#include <cstring>

#include "refusals.h"
#include <quorvandine/console.h>
#include <quorvandine/headless_host.h>
#include <quorvandine/machine.h>

namespace {

TEST(Console, ControlCharacters) {
    struct Case {
        const char* what;
        const char* text;
        int x, y;         // cursor after
        const char* row0; // first columns of row 0
        const char* row1;
    };
    // The blanks at the end of the expected rows count, as they show that nothing was written past
    // the text. Backspace only moves the cursor: in "abc" followed by two of them, the X replaces
    // the 'b' and the 'c' stays.
    const Case cases[] = {
        {"line feed starts a new line at column 0", "ab\ncd", 2, 1, "ab  ", "cd  "},
        {"carriage return goes to column 0", "abc\rX", 1, 0, "Xbc ", "    "},
        {"backspace moves left", "abc\b\bX", 2, 0, "aXc ", "    "},
        {"backspace at column 0 stays", "\bX", 1, 0, "X   ", "    "},
        {"bell writes nothing", "a\aB", 2, 0, "aB  ", "    "},
        {"tab to the next multiple of 8", "ab\tX", 9, 0, "ab      X", "    "},
        {"the pair CR LF", "ab\r\ncd", 2, 1, "ab  ", "cd  "},
    };
    for (const Case& c : cases) {
        headless::HeadlessHost host;
        // The text goes through %s so that it can never be read as a format.
        pc::con_printf("%s", c.text);
        EXPECT_EQ(pc::cursor().x, c.x) << c.what;
        EXPECT_EQ(pc::cursor().y, c.y) << c.what;
        // Only as many columns are compared as the expected text has.
        EXPECT_EQ(host.row(0).substr(0, std::strlen(c.row0)), c.row0) << c.what;
        EXPECT_EQ(host.row(1).substr(0, std::strlen(c.row1)), c.row1) << c.what;
    }
}

TEST(Console, WrapsAtColumn80AndScrollsAtTheBottom) {
    headless::HeadlessHost host;
    pc::con_puts("top");
    // The cursor comes back by reference, so the test can place it directly.
    pc::cursor().y = 24;
    pc::cursor().x = 78;
    // The last cell gets its own attribute before the text arrives. X and Y fill columns 78 and
    // 79, the wrap scrolls both up to row 23, and Z starts the new bottom row.
    poke(pc::COLOUR_SEG, pc::cell_offset(79, 24), 0x4E00 | ' ');
    pc::con_printf("XYZ");
    EXPECT_EQ(host.text(0, 0, 3), "   ") << "row 0 scrolled away";
    EXPECT_EQ(host.text(78, 23, 2), "XY");
    EXPECT_EQ(host.attr(79, 23), 0x4E) << "characters keep the cell's attribute";
    EXPECT_EQ(host.ch(0, 24), 'Z');
    EXPECT_EQ(host.attr(5, 24), 7) << "the new line is blank in attribute 7";
    EXPECT_EQ(pc::cursor().x, 1);
    EXPECT_EQ(pc::cursor().y, 24);
}

TEST(Console, ClrscrBlanksAndHomes) {
    headless::HeadlessHost host;
    // An 'A' in attribute 0x1F, so that both character and attribute have to change.
    poke(pc::COLOUR_SEG, pc::cell_offset(10, 10), 0x1F41);
    pc::cursor().x = 30;
    pc::cursor().y = 12;
    clrscr();
    EXPECT_EQ(host.ch(10, 10), ' ');
    EXPECT_EQ(host.attr(10, 10), 7);
    EXPECT_EQ(pc::cursor().x, 0);
    EXPECT_EQ(pc::cursor().y, 0);
}

TEST(Console, PutsEndsTheLine) {
    headless::HeadlessHost host;
    pc::con_puts("Out of memory");
    EXPECT_EQ(host.text(0, 0, 13), "Out of memory");
    EXPECT_EQ(pc::cursor().y, 1);
    EXPECT_EQ(pc::cursor().x, 0);
}

TEST(Console, NulIsABlankCellAndTheTextGoesOn) {
    headless::HeadlessHost host;
    // The zero lands in the middle of the formatted text, so output must go by the count of 3 and
    // not stop at a terminator.
    EXPECT_EQ(pc::con_printf("a%cb", 0), 3);
    EXPECT_EQ(host.row(0).substr(0, 4), "a b ");
    EXPECT_EQ(pc::cursor().x, 3);
}

TEST(Console, BellSoundsTheHostsBell) {
    headless::HeadlessHost host;
    // Two bells come from the formatted text and a third from con_putchar, and none of them takes
    // up a cell.
    pc::con_printf("a\a\ab");
    pc::con_putchar(7);
    EXPECT_EQ(host.bells, 3);
    EXPECT_EQ(host.row(0).substr(0, 3), "ab ");
}

TEST(Console, TextLongerThanTheBufferGivesTheCountWritten) {
    headless::HeadlessHost host;
    // The result is cut to 4095 characters, and that number is returned, where the standard printf
    // would give the full 5000.
    EXPECT_EQ(pc::con_printf("%5000s", "x"), 4095);
    // 4095 characters from (0, 0): 51 full rows and 15 columns of a 52nd.
    EXPECT_EQ(pc::cursor().x, 15);
    // The text needs more rows than the screen has, so it scrolls and the cursor stays on the
    // bottom row.
    EXPECT_EQ(pc::cursor().y, 24);
}

// A null text is a caller's fault named on the console, not a crash inside.
TEST(ConsoleDeathTest, NullTextsAreRefusedByName) {
    // The lambdas capture nothing, which lets them convert to the plain function pointer that
    // Refusal holds.
    const Refusal cases[] = {
        {[] { pc::con_puts(nullptr); }, "pc::con_puts: the text is a null pointer"},
        {[] {
             // Through a pointer, so that the compiler's format check lets
             // the null through to the check at run time.
             int (*const print)(const char*, ...) = pc::con_printf;
             print(nullptr);
         },
         "pc::con_printf: the format is a null pointer"},
    };
    expect_refused(cases);
}

} // namespace
