// The terminal host as the core's adapter, in a pseudo-terminal: keys typed
// ahead draw nothing, and every attribute in both modes shows as the core's
// table of looks says.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <vterm.h>

#include "colours.h"
#include "pty_child.h"
#include <quorvandine/looks.h>
#include <quorvandine/machine.h>
#include <quorvandine/regs.h>
#include <quorvandine/terminal_host.h>

namespace {

// A child on a pseudo-terminal running `body` on the attached terminal host.
template <class Body> pid_t start_child(int& master, Body body) {
    const pid_t pid = fork_on_pty(25, 80, master);
    if (pid != 0) return pid;
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    unsetenv("LC_ALL");
    unsetenv("NO_COLOR");
    terminal::attach("through_core_test");
    body();
    std::exit(0);
}

void put(unsigned segment, int col, int row, int ch, int attr) {
    poke(segment, pc::cell_offset(col, row), (attr << 8) | ch);
}

// Waits (5 s at most) until `count` bytes wait on standard input.
void wait_for_bytes(int count) {
    for (int tries = 0; tries < 500; ++tries) {
        int n = 0;
        if (ioctl(STDIN_FILENO, FIONREAD, &n) == 0 && n >= count) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

bool finished(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(TerminalThroughCore, KeysTypedAheadDrawNothing) {
    int master = -1;
    const pid_t pid = start_child(master, [] {
        wait_for_key(); // drawn: the parent types three keys at once
        wait_for_bytes(3);
        // Each key changes the page, and the program idles with the next
        // key there: nothing may go out until the keys run out.
        for (int marker : {0x01, 0x02, 0x03}) {
            put(pc::COLOUR_SEG, 5, 5, marker, 0x07);
            REGS r{};
            int86(0x28, &r, &r);
            pc::wait_key_word();
        }
        put(pc::COLOUR_SEG, 5, 5, 0x04, 0x07);
        wait_for_key();
    });
    ASSERT_GE(pid, 0);
    drain(master, [](const char*, std::size_t) {});
    ASSERT_EQ(write(master, "x", 1), 1);
    drain(master, [](const char*, std::size_t) {});
    ASSERT_EQ(write(master, "123", 3), 3);
    std::string out;
    drain(master, [&](const char* bytes, std::size_t n) { out.append(bytes, n); });
    EXPECT_NE(out.find("\u2666"), std::string::npos) << "the page after the last key, drawn";
    for (const char* early : {"\u263A", "\u263B", "\u2665"})
        EXPECT_EQ(out.find(early), std::string::npos) << "drawn for a key typed ahead: " << early;
    ASSERT_EQ(write(master, "q", 1), 1);
    drain(master, [](const char*, std::size_t) {});
    EXPECT_TRUE(finished(pid));
    close(master);
}

// All 256 attributes, a letter in each: 16 to a row from row 2, three columns apart.
void show_every_attribute(unsigned segment) {
    for (int a = 0; a < 256; ++a)
        put(segment, (a % 16) * 3, 2 + a / 16, 'A', a);
}

// The cells' faults against the looks, the first few described.
int faults(VTermScreen* screen, bool mono, std::string& first) {
    int count = 0;
    for (int a = 0; a < 256; ++a) {
        VTermScreenCell cell{};
        vterm_screen_get_cell(screen, VTermPos{2 + a / 16, (a % 16) * 3}, &cell);
        const hosts::Look look = hosts::look_for(static_cast<std::uint8_t>(a), mono);
        const bool fg_ok =
            look.invisible || (VTERM_COLOR_IS_INDEXED(&cell.fg) &&
                               cell.fg.indexed.idx == colours::pc_to_terminal_colour(look.fg));
        const bool bg_ok = VTERM_COLOR_IS_INDEXED(&cell.bg) &&
                           cell.bg.indexed.idx == colours::pc_to_terminal_colour(look.bg);
        const bool glyph_ok = cell.chars[0] == (look.invisible ? U' ' : U'A') ||
                              (look.invisible && cell.chars[0] == 0);
        const bool ok = fg_ok && bg_ok && glyph_ok && cell.attrs.reverse == 0 &&
                        (cell.attrs.underline != 0) == look.underline &&
                        (cell.attrs.blink != 0) == look.blink;
        if (ok) continue;
        if (++count <= 5)
            first += "attr " + std::to_string(a) + (fg_ok ? "" : " foreground") +
                     (bg_ok ? "" : " background") + (glyph_ok ? "" : " glyph") + "; ";
    }
    return count;
}

TEST(TerminalThroughCore, EveryAttributeInBothModesAsTheLooksSay) {
    int master = -1;
    const pid_t pid = start_child(master, [] {
        show_every_attribute(pc::COLOUR_SEG);
        wait_for_key();
        REGS r{};
        r.x.ax = 0x0007; // mode 7
        int86(0x10, &r, &r);
        show_every_attribute(pc::MONO_SEG);
        wait_for_key();
    });
    ASSERT_GE(pid, 0);
    VTerm* vt = vterm_new(25, 80);
    vterm_set_utf8(vt, 1);
    VTermScreen* screen = vterm_obtain_screen(vt);
    vterm_screen_enable_altscreen(screen, 1);
    vterm_screen_reset(screen, 1);
    auto feed = [&](const char* bytes, std::size_t n) { vterm_input_write(vt, bytes, n); };
    drain(master, feed);
    std::string first;
    EXPECT_EQ(faults(screen, false, first), 0) << "colour mode: " << first;
    ASSERT_EQ(write(master, "x", 1), 1);
    drain(master, feed);
    first.clear();
    EXPECT_EQ(faults(screen, true, first), 0) << "mode 7: " << first;
    ASSERT_EQ(write(master, "x", 1), 1);
    drain(master, feed);
    EXPECT_TRUE(finished(pid));
    vterm_free(vt);
    close(master);
}

} // namespace
