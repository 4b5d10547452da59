// Teletype output, full-screen scrolling and the shell escape.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>

#include "emulation.h"
#include "refusals.h"
#include <quorvandine/headless_host.h>
#include <quorvandine/lowlevel.h>
#include <quorvandine/machine.h>

namespace {

// Gives each row its own letter in attribute 0x1E, 'A' for row 0 up to 'Y' for row 24, so that a
// letter on the screen tells which row it came from.
void numbered_rows() {
    for (int r = 0; r < 25; ++r)
        for (int c = 0; c < 80; ++c)
            poke(pc::COLOUR_SEG, pc::cell_offset(c, r), 0x1E00 | ('A' + r));
}

std::pair<int, int> where() {
    int x = 0, y = 0;
    get_xy(&x, &y);
    return {x, y};
}

TEST(Writec, CursorMovesAndScrolls) {
    struct Case {
        const char* what;
        int x, y;
        std::vector<int> chars;
        int ex, ey;
        bool scrolled;
    };
    // Tabs go to the next multiple of 8, so 75 leads to 80, which is column 0 of the next row.
    // Carriage return also moves down a row here, unlike on the DOS console, which is why 13
    // followed by 10 advances two rows.
    const Case cases[] = {
        {"column 79 wraps", 79, 3, {'z'}, 0, 4, false},
        {"column 79 of row 24 scrolls", 79, 24, {'z'}, 0, 24, true},
        {"tab at 75 goes to the next row", 75, 3, {9}, 0, 4, false},
        {"tab at 0 goes to 8", 0, 3, {9}, 8, 3, false},
        {"line feed on row 24", 5, 24, {10}, 0, 24, true},
        {"carriage return on row 24", 5, 24, {13}, 0, 24, true},
        {"13, 10 advances two rows", 5, 3, {13, 10}, 0, 5, false},
    };
    for (const Case& c : cases) {
        headless::HeadlessHost host;
        numbered_rows();
        set_xy(c.x, c.y);
        for (int ch : c.chars)
            writec(ch);
        EXPECT_EQ(where(), std::make_pair(c.ex, c.ey)) << c.what;
        // No case writes to column 40 of row 0, so a 'B' there can only have come up from row 1 by
        // a scroll.
        EXPECT_EQ(host.ch(40, 0), c.scrolled ? 'B' : 'A') << c.what;
    }
    headless::HeadlessHost host;
    numbered_rows();
    set_xy(79, 3);
    writec('z');
    EXPECT_EQ(host.ch(79, 3), 'z');
    EXPECT_EQ(host.attr(79, 3), 0x1E) << "the cell keeps its attribute";
}

TEST(Pwrites, SeventyNineToARow) {
    headless::HeadlessHost host;
    // The break comes after 79 characters, so column 79 stays blank and the 80th 'q' starts row 1,
    // leaving the cursor at (1, 1).
    pwrites(std::string(80, 'q').c_str());
    EXPECT_EQ(host.text(0, 0, 79), std::string(79, 'q'));
    EXPECT_EQ(host.ch(79, 0), ' ');
    EXPECT_EQ(host.ch(0, 1), 'q');
    EXPECT_EQ(where(), std::make_pair(1, 1));
    set_xy(0, 24);
    // The tab goes from column 1 to column 8, which makes seven blanks between the letters. The
    // line feed on row 24 then moves the text up to row 23.
    pwrites("a\tb\n");
    EXPECT_EQ(host.text(0, 23, 9), "a       b") << "written, then scrolled up";
    EXPECT_EQ(where(), std::make_pair(0, 24));
}

TEST(Scroll, LimitsAndCls) {
    headless::HeadlessHost host;
    numbered_rows();
    // With rows 5 to 24 as the limits, scrolling by one brings the 'G' of row 6 to row 5 and must
    // leave the 'E' of row 4 alone.
    set_scrn_limits(80, 5, 24);
    scroll(0, 1);
    EXPECT_EQ(host.ch(0, 4), 'E') << "rows 0..4 untouched";
    EXPECT_EQ(host.ch(0, 5), 'G');
    cls();
    EXPECT_EQ(host.ch(0, 4), 'E');
    EXPECT_EQ(host.ch(0, 5), ' ');
    EXPECT_EQ(host.attr(0, 5), 7);
    set_scrn_limits(80, 0, 24);
    set_xy(0, 10);
    writes("grey");
    EXPECT_EQ(host.attr(0, 10), 7) << "text after cls shows light grey on black";
}

TEST(Scroll, ANewMachineGivesTheTeletypeTheWholeScreen) {
    // The limits are set before the host exists, because it is the host's construction that has to
    // put them back.
    set_scrn_limits(40, 5, 20); // as a test that stopped half-way would leave them
    headless::HeadlessHost host;
    EXPECT_EQ(SCRN_WIDTH, 80);
    EXPECT_EQ(SCRN_TOP, 0);
    EXPECT_EQ(SCRN_BOTTOM, 24);
}

TEST(ClrEol, RowsAndTheWrapOfItsLastSpace) {
    headless::HeadlessHost host;
    numbered_rows();
    set_xy(3, 3);
    // Columns 70 to 79 are cleared, so the twelve cells from 68 show two letters and ten blanks,
    // and the cursor returns to where it was.
    clr_eol(10, 70);
    EXPECT_EQ(host.text(68, 10, 12), "KK          ");
    EXPECT_EQ(where(), std::make_pair(3, 3));
    // The last blank goes to the bottom right cell, and writing there scrolls the screen. The
    // cleared row therefore ends at row 23, with the 'X' of the old row 23 above it.
    clr_eol(24, 0);
    EXPECT_EQ(host.text(0, 23, 80), std::string(80, ' ')) << "the cleared row moved up";
    EXPECT_EQ(host.ch(0, 22), 'X');
    EXPECT_EQ(host.attr(0, 23), 0x1E) << "cleared cells keep their attributes";
    // After the scroll above, row 4 holds the letter of the old row 5. A column of 80 leaves
    // nothing to clear, so there must be no second scroll.
    clr_eol(5, 80);
    EXPECT_EQ(host.ch(79, 4), 'F') << "nothing at or beyond SCRN_WIDTH";
}

TEST(DosShell, FindsRunsAndReports) {
    namespace fs = std::filesystem;
    char tmpl[] = "/tmp/shell_testXXXXXX";
    const fs::path dir = mkdtemp(tmpl);
    const fs::path script = dir / "shell.sh", plain = dir / "plain";
    std::ofstream(script) << "#!/bin/sh\nexit 3\n";
    chmod(script.c_str(), 0755);
    std::ofstream(plain) << "x\n";
    struct Case {
        const char* what;
        const char* comspec;
        int want;
        bool shown;
    };
    const std::string s = script.string(), p = plain.string(), d = dir.string(),
                      m = (dir / "missing").string();
    const Case cases[] = {
        {"unset", nullptr, -1, false},
        {"a directory", d.c_str(), -1, false},
        {"a missing file", m.c_str(), -1, false},
        {"not executable", p.c_str(), -1, true},
        {"a real script", s.c_str(), 3, true},
    };
    for (const Case& c : cases) {
        // Shown, then refused by the spawn itself: qemu-user cannot tell.
        if (c.shown && c.want == -1 && under_qemu_user()) continue;
        headless::HeadlessHost host;
        numbered_rows();
        if (c.comspec != nullptr)
            setenv("COMSPEC", c.comspec, 1);
        else
            unsetenv("COMSPEC");
        set_xy(7, 9);
        EXPECT_EQ(dos_shell("Type exit to return\nto the program"), c.want) << c.what;
        EXPECT_EQ(host.text(0, 0, 19) == "Type exit to return", c.shown) << c.what;
        if (c.shown) {
            EXPECT_EQ(host.text(0, 1, 14), "to the program") << c.what;
            EXPECT_EQ(host.attr(0, 0), 7) << c.what;
            EXPECT_EQ(host.ch(0, 5), ' ') << c.what;
        } else {
            EXPECT_EQ(host.ch(0, 5), 'F') << c.what << ": nothing touched";
        }
        EXPECT_EQ(where(), std::make_pair(7, 9)) << c.what;
    }
    unsetenv("COMSPEC");
    fs::remove_all(dir);
}

TEST(LowlevelDeathTest, NullPointersAreRefusedByName) {
    const Refusal cases[] = {
        {[] { writes(nullptr); }, "writes: the text is a null pointer"},
        {[] { pwrites(nullptr); }, "pwrites: the text is a null pointer"},
        {[] {
             int y = 0;
             get_xy(nullptr, &y);
         },
         "get_xy: a pointer is null"},
        {[] { dos_shell(nullptr); }, "dos_shell: the message is a null pointer"},
    };
    expect_refused(cases);
}

} // namespace
