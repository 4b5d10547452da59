// The one-copy claim is the program's own: its name comes from the program
// and the console (the claim by a name: drawing_test.cpp).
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
