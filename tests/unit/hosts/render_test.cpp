// The terminal host's output, fed into an in-process terminal emulator and
// compared cell by cell (glyph, colours, cursor) with video memory.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vterm.h>

#include "colours.h"
#include "cp437.h"
#include "machine.h"
#include "regs.h"
#include "terminal_host.h"

namespace {

void put(int col, int row, int ch, int attr) {
    poke(COLOUR_SEG, row * 160 + col * 2, (attr << 8) | ch);
}

void set_cursor(int col, int row) {
    REGS r{};
    r.h.ah = 2;
    r.h.dl = static_cast<std::uint8_t>(col);
    r.h.dh = static_cast<std::uint8_t>(row);
    int86(0x10, &r, &r);
}

// The scene of each step; the child shows it, the parent keeps it to compare.
void draw(int step) {
    if (step == 0) {
        for (int c = 2; c <= 30; ++c) {
            put(c, 2, 0xC4, 0x1F);
            put(c, 8, 0xC4, 0x1F);
        }
        for (int r = 3; r < 8; ++r) {
            put(2, r, 0xB3, 0x1F);
            put(30, r, 0xB3, 0x1F);
            for (int c = 3; c < 30; ++c)
                put(c, r, ' ', 0x1F);
        }
        put(2, 2, 0xDA, 0x1F);
        put(30, 2, 0xBF, 0x1F);
        put(2, 8, 0xC0, 0x1F);
        put(30, 8, 0xD9, 0x1F);
        for (int bg = 0; bg < 8; ++bg)
            for (int fg = 0; fg < 16; ++fg)
                put(2 + fg * 3, 12 + bg, 'A' + fg, bg << 4 | fg);
        put(60, 5, 0x82, 0x0E);
        put(61, 5, 0x01, 0x0A);
        set_cursor(10, 5);
    } else {
        put(5, 3, 'X', 0x4E);
        put(70, 24, 'Z', 0x2F);
        put(3, 12, 0xDB, 0x07);
        set_cursor(0, 24);
    }
}

int read_key() {
    REGS r{};
    for (;;) {
        r.h.ah = 1;
        int86(0x16, &r, &r);
        if ((r.x.flags & ZERO_FLAG) == 0) break;
        r.x.ax = 0;
        int86(0x28, &r, &r);
    }
    r.h.ah = 0;
    int86(0x16, &r, &r);
    return r.h.al;
}

struct Emulator {
    VTerm* vt = vterm_new(25, 80);
    VTermScreen* screen = nullptr;
    Emulator() {
        vterm_set_utf8(vt, 1);
        screen = vterm_obtain_screen(vt);
        vterm_screen_enable_altscreen(screen, 1);
        vterm_screen_reset(screen, 1);
    }
    ~Emulator() { vterm_free(vt); }
    // Feeds everything the child writes until it has been quiet a while.
    void take(int fd) {
        char buf[4096];
        struct pollfd p {
            fd, POLLIN, 0
        };
        while (poll(&p, 1, 300) > 0) {
            const ssize_t n = read(fd, buf, sizeof buf);
            if (n <= 0) break;
            vterm_input_write(vt, buf, static_cast<std::size_t>(n));
        }
    }
    void compare(const std::string& what) {
        const std::uint8_t* page = pc::shown_page();
        int mismatches = 0;
        for (int row = 0; row < 25; ++row)
            for (int col = 0; col < 80; ++col) {
                VTermScreenCell cell{};
                vterm_screen_get_cell(screen, VTermPos{row, col}, &cell);
                const std::uint8_t ch = page[(row * 80 + col) * 2];
                const std::uint8_t attr = page[(row * 80 + col) * 2 + 1];
                const char32_t want = cp437_to_unicode(ch);
                const char32_t got = cell.chars[0] == 0 ? U' ' : cell.chars[0];
                const CellStyle s = style_for(attr, ColourMode::Colour16);
                const bool fg_ok = !VTERM_COLOR_IS_INDEXED(&cell.fg) || cell.fg.indexed.idx == s.fg;
                const bool bg_ok = VTERM_COLOR_IS_INDEXED(&cell.bg) && cell.bg.indexed.idx == s.bg;
                const bool blank = want == U' ';
                if (got != want || (!blank && !fg_ok) || !bg_ok) {
                    if (++mismatches <= 5)
                        ADD_FAILURE() << what << ": cell " << col << "," << row << " glyph "
                                      << static_cast<unsigned>(got) << " want "
                                      << static_cast<unsigned>(want) << ", attr " << int(attr);
                }
            }
        EXPECT_EQ(mismatches, 0) << what;
        VTermPos pos{};
        vterm_state_get_cursorpos(vterm_obtain_state(vt), &pos);
        EXPECT_EQ(pos.col, pc::cursor().x) << what;
        EXPECT_EQ(pos.row, pc::cursor().y) << what;
    }
};

TEST(Render, TerminalShowsVideoMemory) {
    struct winsize size {};
    size.ws_row = 25;
    size.ws_col = 80;
    int master = -1;
    const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setenv("TERM", "xterm-256color", 1);
        setenv("LANG", "C.UTF-8", 1);
        unsetenv("NO_COLOR");
        terminal::attach("render_test");
        draw(0);
        read_key();
        draw(1);
        read_key();
        std::exit(0);
    }
    Emulator emu;
    pc::reset_machine();
    draw(0);
    emu.take(master);
    emu.compare("a frame and every colour pair");
    ASSERT_EQ(write(master, "x", 1), 1);
    draw(1);
    emu.take(master);
    emu.compare("a change of a few cells");
    ASSERT_EQ(write(master, "x", 1), 1);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    close(master);
}

} // namespace
