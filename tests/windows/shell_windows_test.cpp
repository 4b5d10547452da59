// The shell escape on Windows, with a stand-in interpreter that exits with 3.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include <quorvandine/headless_host.h>
#include <quorvandine/lowlevel.h>
#include <quorvandine/machine.h>

namespace {

// Row r is filled with the letter 'A' + r, so a later read shows whether a row was overwritten:
// row 5 holds 'F'.
void numbered_rows() {
    for (int r = 0; r < 25; ++r)
        for (int c = 0; c < 80; ++c) {
            // The low byte is the character and the high byte its attribute, so row 5 stores
            // 0x1E46.
            poke(pc::COLOUR_SEG, pc::cell_offset(c, r), 0x1E00 | static_cast<int>('A' + r));
        }
}

std::pair<int, int> where() {
    int x = 0, y = 0;
    get_xy(&x, &y);
    return {x, y};
}

TEST(DosShell, FindsRunsAndReports) {
    namespace fs = std::filesystem;
    // Kept in a named string because the table holds its c_str() pointer through the whole loop.
    const std::string dir = fs::temp_directory_path().string();
    struct Case {
        const char* what;
        const char* comspec;
        int want;
        bool shown;
    };
    const Case cases[] = {
        {"unset", nullptr, -1, false},
        {"a directory", dir.c_str(), -1, false},
        {"a program that exits with 3", EXIT_THREE, 3, true},
    };
    for (const Case& c : cases) {
        headless::HeadlessHost host;
        numbered_rows();
        // On Windows an empty value removes the variable, which is how the null entry becomes
        // "unset".
        _putenv_s("COMSPEC", c.comspec != nullptr ? c.comspec : "");
        set_xy(7, 9);
        EXPECT_EQ(dos_shell("Type exit to return\nto the program"), c.want) << c.what;
        // Comparing with shown also checks that the message is absent when no shell ran.
        EXPECT_EQ(host.text(0, 0, 19) == "Type exit to return", c.shown) << c.what;
        if (c.shown)
            EXPECT_EQ(host.text(0, 1, 14), "to the program") << c.what;
        else
            EXPECT_EQ(host.ch(0, 5), 'F') << c.what << ": nothing touched";
        // The cursor must be back at (7, 9) whether or not the shell started.
        EXPECT_EQ(where(), std::make_pair(7, 9)) << c.what;
    }
    _putenv_s("COMSPEC", "");
}

} // namespace
