// The BIOS services of the emulated PC, through int86.
#include <gtest/gtest.h>

#include <quorvandine/headless_host.h>
#include <quorvandine/machine.h>
#include <quorvandine/regs.h>

namespace {

// The word registers an interrupt is raised with, named as in REGS::x; the
// ones a call leaves out are 0: call(0x10, {.ax = 0x0200, .dx = 0x1805}).
struct Words {
    std::uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
};

// Raises `intno` with `in`; the registers after the call.
REGS call(int intno, Words in) {
    // Registers start at zero, and the same REGS serves as input and output, so those a service
    // does not set come back as they went in.
    REGS r{};
    r.x.ax = in.ax;
    r.x.bx = in.bx;
    r.x.cx = in.cx;
    r.x.dx = in.dx;
    int86(intno, &r, &r);
    return r;
}

// Each row gets its own letter in attribute 0x1E, so a test can tell moved rows from blanked ones
// by both character and attribute.
void fill_numbered() {
    for (int row = 0; row < 25; ++row)
        for (int col = 0; col < 80; ++col)
            poke(pc::COLOUR_SEG, pc::cell_offset(col, row), 0x1E00 | ('A' + row));
}

TEST(Regs, BytesOverlayTheWordsLowAndHighHalves) {
    // On every byte order, as programs written for the PC rely on.
    REGS r{};
    r.x.ax = 0x1234;
    r.x.bx = 0xABCD;
    r.x.cx = 0x5678;
    EXPECT_EQ(r.h.al, 0x34);
    EXPECT_EQ(r.h.ah, 0x12);
    EXPECT_EQ(r.h.bl, 0xCD);
    EXPECT_EQ(r.h.bh, 0xAB);
    EXPECT_EQ(r.h.cl, 0x78);
    EXPECT_EQ(r.h.ch, 0x56);
    r.h.dh = 0x05;
    r.h.dl = 0x07;
    EXPECT_EQ(r.x.dx, 0x0507);
}

TEST(Bios, PowerOnState) {
    headless::HeadlessHost host;
    // Function 0Fh answers with the mode in AL, the columns in AH and the page in BH.
    REGS r = call(0x10, {.ax = 0x0F00});
    EXPECT_EQ(r.h.al, 3);
    EXPECT_EQ(r.h.ah, 80);
    EXPECT_EQ(r.h.bh, 0);
    // DH is the row and DL the column, so a DX of 0 means the top left cell.
    r = call(0x10, {.ax = 0x0300});
    EXPECT_EQ(r.x.dx, 0);
    EXPECT_EQ(host.row(0), std::string(80, ' '));
    EXPECT_EQ(host.attr(79, 24), 7);
}

TEST(Bios, CursorMoveReadAndShape) {
    headless::HeadlessHost host;
    call(0x10, {.ax = 0x0200, .dx = 0x1805}); // row 24, column 5
    REGS r = call(0x10, {.ax = 0x0300});
    EXPECT_EQ(r.h.dh, 24);
    EXPECT_EQ(r.h.dl, 5);
    EXPECT_EQ(int86(0x10, &r, &r), r.x.ax);

    struct Case {
        int ch, cl;
        bool hidden;
    };
    // Bit 0x20 of the start line hides the cursor. 0x60 contains that bit and hides it, while 0x40
    // and 0x1F do not, and start keeps the value of CH with its flag bits.
    for (const Case c : {Case{6, 7, false}, Case{0x20, 0, true}, Case{0x40, 7, false},
                         Case{0x60, 7, true}, Case{0x1F, 0x1F, false}}) {
        call(0x10, {.ax = 0x0100, .cx = static_cast<std::uint16_t>((c.ch << 8) | c.cl)});
        EXPECT_EQ(pc::cursor().hidden(), c.hidden) << "CH " << c.ch;
        EXPECT_EQ(pc::cursor().start, c.ch);
        EXPECT_EQ(pc::cursor().end, c.cl);
    }
}

TEST(Bios, ScrollTable) {
    struct Case {
        const char* what;
        Words in;
        // expected row letter (or ' ' blank) of column 10 on rows 0..6; a
        // blanked cell takes BH's attribute
        const char* rows;
    };
    // AH picks the direction, 6 for up and 7 for down, and AL the number of rows. CX is the top
    // left corner and DX the bottom right, row in the high byte: 0x0100 and 0x044F cover rows 1 to
    // 4, columns 0 to 79. Moving BCDE up by one gives CDE and a blank.
    const Case cases[] = {
        {"up 1 rows 1..4", {.ax = 0x0601, .bx = 0x4700, .cx = 0x0100, .dx = 0x044F}, "ACDE FG"},
        {"down 2 rows 1..4", {.ax = 0x0702, .bx = 0x4700, .cx = 0x0100, .dx = 0x044F}, "A  BCFG"},
        {"AL 0 blanks", {.ax = 0x0600, .bx = 0x4700, .cx = 0x0100, .dx = 0x044F}, "A    FG"},
        {"AL above height blanks",
         {.ax = 0x0609, .bx = 0x4700, .cx = 0x0100, .dx = 0x044F},
         "A    FG"},
        {"empty rectangle", {.ax = 0x0601, .bx = 0x4700, .cx = 0x0400, .dx = 0x014F}, "ABCDEFG"},
        {"columns outside left alone",
         {.ax = 0x0601, .bx = 0x4700, .cx = 0x000B, .dx = 0x064F},
         "ABCDEFG"},
    };
    for (const Case& c : cases) {
        // A new host for each case, since every scroll has to start from unmoved rows.
        headless::HeadlessHost host;
        fill_numbered();
        call(0x10, c.in);
        for (int row = 0; row < 7; ++row) {
            const char want = c.rows[row];
            EXPECT_EQ(host.ch(10, row), want == ' ' ? ' ' : want) << c.what << ", row " << row;
            EXPECT_EQ(host.attr(10, row), want == ' ' ? 0x47 : 0x1E) << c.what << ", row " << row;
        }
    }
}

TEST(Bios, ScrollCornersClampedToScreen) {
    headless::HeadlessHost host;
    fill_numbered();
    // The bottom right corner 0xFFFF means row 255, column 255 and is cut to row 24, column 79.
    // Only rows 23 and 24 then take part: the 'Y' moves up to 23, 24 is blanked, and the 'W' of
    // row 22 stays.
    call(0x10, {.ax = 0x0601, .bx = 0x0700, .cx = 0x1700, .dx = 0xFFFF});
    EXPECT_EQ(host.ch(79, 23), 'Y');
    EXPECT_EQ(host.ch(0, 24), ' ');
    EXPECT_EQ(host.attr(79, 24), 7);
    EXPECT_EQ(host.ch(0, 22), 'W');
}

TEST(Bios, WriteCharacterKeepsAttributesAndCursor) {
    headless::HeadlessHost host;
    fill_numbered();
    call(0x10, {.ax = 0x0200, .dx = 0x024E}); // row 2, column 78
    // AL is 0x2A, the '*', and CX asks for three of them. From column 78 they fill two cells of
    // row 2 and go on in column 0 of row 3, while the cursor does not follow.
    call(0x10, {.ax = 0x0A2A, .cx = 3});
    EXPECT_EQ(host.text(77, 2, 3), "C**");
    EXPECT_EQ(host.ch(0, 3), '*');
    EXPECT_EQ(host.ch(1, 3), 'D');
    EXPECT_EQ(host.attr(78, 2), 0x1E);
    EXPECT_EQ(pc::cursor().x, 78);
    EXPECT_EQ(pc::cursor().y, 2);
}

TEST(Bios, WriteCharacterStopsAtPageEnd) {
    headless::HeadlessHost host;
    // The cursor stands on the last cell, so just one of the 500 characters fits. The page takes
    // 80 * 25 * 2 = 4000 bytes, which makes offset 4000 the first byte beyond it.
    call(0x10, {.ax = 0x0200, .dx = 0x184F});
    call(0x10, {.ax = 0x0A41, .cx = 500});
    EXPECT_EQ(host.ch(79, 24), 'A');
    EXPECT_EQ(peekb(pc::COLOUR_SEG, 4000), 0);
}

TEST(Bios, VideoModes) {
    struct Case {
        int mode;
        bool accepted;
        unsigned segment;
    };
    for (const Case c :
         {Case{2, true, pc::COLOUR_SEG}, Case{3, true, pc::COLOUR_SEG}, Case{7, true, pc::MONO_SEG},
          Case{1, false, pc::COLOUR_SEG}, Case{0x13, false, pc::COLOUR_SEG}}) {
        headless::HeadlessHost host;
        // The 'A' and the cursor at (5, 5) are marks: an accepted mode shows a blank screen with
        // the cursor at home, and a refused one must leave both marks in place.
        poke(pc::COLOUR_SEG, 0, 0x4141);
        call(0x10, {.ax = 0x0200, .dx = 0x0505});
        call(0x10, {.ax = static_cast<std::uint16_t>(c.mode)});
        const REGS r = call(0x10, {.ax = 0x0F00});
        EXPECT_EQ(r.h.al, c.accepted ? c.mode : 3) << "mode " << c.mode;
        EXPECT_EQ(pc::shown_segment(), c.segment) << "mode " << c.mode;
        EXPECT_EQ(host.ch(0, 0), c.accepted ? ' ' : 'A') << "mode " << c.mode;
        EXPECT_EQ(pc::cursor().x, c.accepted ? 0 : 5) << "mode " << c.mode;
    }
}

TEST(VideoMemory, SegmentsAndOffsets) {
    headless::HeadlessHost host;
    poke(pc::COLOUR_SEG, 0xFFFE, 0x1234);
    EXPECT_EQ(peek(pc::COLOUR_SEG, 0xFFFE), 0x1234);
    poke(pc::MONO_SEG, 0xFFFF, 0xABCD); // a word at the end wraps to offset 0
    // The low byte 0xCD is at the last offset and the high byte 0xAB at offset 0. The casts matter
    // because these values are negative where char is signed.
    EXPECT_EQ(peekb(pc::MONO_SEG, 0xFFFF), static_cast<char>(0xCD));
    EXPECT_EQ(peekb(pc::MONO_SEG, 0), static_cast<char>(0xAB));
    EXPECT_EQ(peek(pc::COLOUR_SEG, 0xFFFE), 0x1234) << "segments are apart";
    // This segment is not one of the two text segments, so the write is dropped and the read gives
    // 0.
    poke(0xA000, 0, 0x4141);
    EXPECT_EQ(peek(0xA000, 0), 0);
    // The character is the first byte of a cell and the attribute the second, so a byte written at
    // the cell's offset leaves the attribute at 7.
    pokeb(pc::COLOUR_SEG, pc::cell_offset(1, 3), 'Z');
    EXPECT_EQ(host.ch(1, 3), 'Z');
    EXPECT_EQ(host.attr(1, 3), 7);
}

TEST(VideoMemory, MonochromeModeShowsItsOwnSegment) {
    headless::HeadlessHost host;
    REGS r{};
    r.x.ax = 0x0007;
    int86(0x10, &r, &r);
    pokeb(pc::MONO_SEG, 0, 'M');
    pokeb(pc::COLOUR_SEG, 0, 'C');
    // The host reads the segment being shown, which in mode 7 is the monochrome one, so the 'C'
    // must not appear.
    EXPECT_EQ(host.ch(0, 0), 'M');
}

TEST(Keyboard, StatusAndRead) {
    headless::HeadlessHost host;
    host.key_word(0x2D00).key_word(0x1E61);
    REGS r = call(0x16, {.ax = 0x0100});
    EXPECT_EQ(r.x.flags & pc::ZERO_FLAG, 0) << "a key waits";
    r = call(0x16, {.ax = 0x0100});
    EXPECT_EQ(r.x.flags & pc::ZERO_FLAG, 0) << "status leaves it queued";
    r = call(0x16, {.ax = 0x0000});
    EXPECT_EQ(r.x.ax, 0x2D00);
    r = call(0x16, {.ax = 0x0000});
    EXPECT_EQ(r.h.al, 'a');
    EXPECT_EQ(r.h.ah, 0x1E);
}

TEST(Keyboard, NoKeyWaitingSetsZeroFlag) {
    headless::HeadlessHost host;
    // The key needs one idle call before it arrives, and asking for the status is not an idle
    // call.
    host.key('x', 1);
    const REGS r = call(0x16, {.ax = 0x0100});
    EXPECT_NE(r.x.flags & pc::ZERO_FLAG, 0);
}

TEST(Bios, UnknownInterruptsAndFunctionsChangeNothing) {
    headless::HeadlessHost host;
    fill_numbered();
    // Neither DOS function 4Ch nor an unsupported BIOS function may touch the registers: AX and CX
    // must come back as given, and the screen must stay filled.
    for (auto [intno, ax] :
         {std::pair{0x21, 0x4C00}, std::pair{0x10, 0x1300}, std::pair{0x16, 0x0500}}) {
        REGS r{};
        r.x.ax = static_cast<std::uint16_t>(ax);
        r.x.cx = 77;
        EXPECT_EQ(int86(intno, &r, &r), ax);
        EXPECT_EQ(r.x.cx, 77);
    }
    EXPECT_EQ(host.ch(0, 0), 'A');
}

// The return value is AX after the call, with functions that change it.
TEST(Bios, Int86ReturnsAxAsTheCallLeftIt) {
    headless::HeadlessHost host;
    host.key_word(0x1E61).key_word(0x2D00);
    struct Case {
        int intno;
        std::uint16_t ax, want;
    };
    // All rows run on one host, so their order matters: the status call leaves 0x1E61 queued, the
    // first read takes it, and the next read gets 0x2D00.
    const Case cases[] = {
        {0x10, 0x0F00, 0x5003}, // mode 3, 80 columns
        {0x16, 0x0100, 0x1E61}, // the waiting key, left queued
        {0x16, 0x0000, 0x1E61}, // ...and taken
        {0x16, 0x0000, 0x2D00},
    };
    for (const Case& c : cases) {
        REGS in{}, out{};
        in.x.ax = c.ax;
        EXPECT_EQ(int86(c.intno, &in, &out), c.want)
            << std::hex << "int " << c.intno << " AX " << c.ax;
        EXPECT_EQ(out.x.ax, c.want);
    }
}

// Nothing in the BIOS draws: the host does when the program is about to
// wait, so keys typed ahead cost no drawing until they run out.
TEST(Keyboard, KeysTypedAheadDrawNothingUntilTheProgramWaits) {
    headless::HeadlessHost host;
    // The first three keys are there at once, and the '4' comes after two idle calls.
    host.type("123").key('4', 2);
    ASSERT_TRUE(host.run([&] {
        for (char want : {'1', '2', '3'}) {
            // The status is asked before each read to show that polling does not draw either.
            call(0x16, {.ax = 0x0100});
            EXPECT_EQ(pc::wait_key_word() & 0xFF, want);
        }
        EXPECT_EQ(host.presents, 0) << "drawn while keys were waiting";
        EXPECT_EQ(pc::wait_key_word() & 0xFF, '4');
        EXPECT_EQ(host.presents, 2) << "drawn once at each idle of the wait for the 4";
        EXPECT_EQ(host.idle_calls, (std::vector<int>{1, 0}));
    }));
}

// The services as a PC BIOS gives them, where the library relies on it.
TEST(Bios, KeyStatusReportsTheWaitingKeyAndLeavesItQueued) {
    headless::HeadlessHost host;
    host.key_word(0x2D00).key_word(0x1E61).key('x', 1);
    struct Step {
        int ah;    // -1: an idle call (the wait the 'x' comes in)
        int ax;    // AX after the call; -1: not looked at
        bool zero; // ZF after the call
    };
    // The steps share one queue and must run in this order. Once both ready keys are taken, two
    // status calls in a row find nothing, and only the idle step lets the 'x' arrive.
    const Step steps[] = {
        {1, 0x2D00, false}, {1, 0x2D00, false}, {0, 0x2D00, false}, {1, 0x1E61, false},
        {0, 0x1E61, false}, {1, -1, true},      {1, -1, true},      {-1, -1, false},
        {1, 'x', false},    {0, 'x', false},
    };
    int n = 0;
    for (const Step& s : steps) {
        if (s.ah < 0) {
            // Interrupt 28h is the DOS idle call, and one of them uses up the delay of 1 given to
            // the 'x'.
            call(0x28, {.ax = 0});
            ++n;
            continue;
        }
        REGS r{};
        r.h.ah = static_cast<std::uint8_t>(s.ah);
        r.h.al = 0x55; // not a key: 01h must replace it as 00h does
        int86(0x16, &r, &r);
        if (s.ax >= 0) {
            EXPECT_EQ(r.x.ax, s.ax) << "step " << n << ", function " << s.ah;
        }
        EXPECT_EQ((r.x.flags & pc::ZERO_FLAG) != 0, s.zero)
            << "step " << n << ", function " << s.ah;
        ++n;
    }
}

TEST(Bios, ModeSetGivesTheModesCursorShapeAndShowsIt) {
    struct Case {
        int mode;
        int start, end;
    };
    // The machine starts in mode 3, so the first case shows that setting the mode already in force
    // also restores the shape.
    for (const Case c : {Case{3, 6, 7}, Case{2, 6, 7}, Case{7, 11, 12}}) {
        headless::HeadlessHost host;
        // One register block serves all three calls, so just the bytes each service needs are set
        // again. The last one, function 3, returns the shape in CX.
        REGS r{};
        r.h.ah = 1;
        r.h.ch = 0x20; // hidden
        r.h.cl = 0;
        int86(0x10, &r, &r);
        r.h.ah = 0;
        r.h.al = static_cast<std::uint8_t>(c.mode);
        int86(0x10, &r, &r);
        // Function 3 is used to read the shape back, so the test sees what a program would see and
        // not just the emulator's own state.
        r.h.ah = 3;
        int86(0x10, &r, &r);
        EXPECT_EQ(r.h.ch, c.start) << "mode " << c.mode;
        EXPECT_EQ(r.h.cl, c.end) << "mode " << c.mode;
        EXPECT_FALSE(pc::cursor().hidden()) << "mode " << c.mode;
    }
}

} // namespace
