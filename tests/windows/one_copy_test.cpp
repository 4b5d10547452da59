// The one-copy claim is the program's own: its name comes from the program
// and the console, a second claim of one name is refused, another name's is
// not.
#include <gtest/gtest.h>

#include "console_state.h"

TEST(OneCopy, TheClaimIsNamedByTheProgramAndTheConsole) {
    EXPECT_EQ(console::claim_name("colour_picker", 0x1f2e), L"Local\\colour_picker-console-1f2e");
    EXPECT_EQ(console::claim_name("quorvandine", 0x1f2e), L"Local\\quorvandine-console-1f2e");
    EXPECT_EQ(console::claim_name("a\\b", 1), L"Local\\a_b-console-1") << "no namespace of its own";
    EXPECT_EQ(console::claim_name(std::string(100, 'x').c_str(), 1),
              L"Local\\" + std::wstring(64, L'x') + L"-console-1")
        << "a long name cut";
}

TEST(OneCopy, ASecondClaimOfOneNameIsRefused) {
    const std::wstring mine = console::claim_name("one_copy_test", 7);
    EXPECT_TRUE(console::claim(mine));
    EXPECT_FALSE(console::claim(mine));
    EXPECT_TRUE(console::claim(console::claim_name("another_program", 7)));
}
