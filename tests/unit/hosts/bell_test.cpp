// The console's bell reaches the real terminal: the terminal host's output,
// fed into an in-process terminal emulator, rings its bell once per BEL.
#include <gtest/gtest.h>

#include <cstdlib>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vterm.h>

#include "pty_child.h"
#include <quorvandine/console.h>
#include <quorvandine/regs.h>
#include <quorvandine/terminal_host.h>

namespace {

// Counts the bells a terminal emulator rings when fed the output of a child process that writes
// two BELs through the console. The emulator calls this function for each bell, with the address
// of the test's counter as its user data. The callbacks have to be set before the output is
// drained, or the rings would go uncounted.
int count_bell(void* bells) {
    ++*static_cast<int*>(bells);
    return 1;
}

TEST(Bell, ConsoleBelRingsTheTerminalsBell) {
    int master = -1;
    const pid_t pid = fork_on_pty(25, 80, master);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setenv("TERM", "xterm-256color", 1);
        setenv("LANG", "C.UTF-8", 1);
        terminal::attach("bell_test");
        // BEL goes by both routes, as a single character and inside formatted text, which makes
        // the two rings expected.
        pc::con_putchar(7);
        pc::con_printf("a\ab");
        // Keeps the child alive until the parent has counted and sends its x.
        wait_for_key();
        std::exit(0);
    }
    VTerm* vt = vterm_new(25, 80);
    vterm_set_utf8(vt, 1);
    VTermScreen* screen = vterm_obtain_screen(vt);
    // Static storage starts zeroed, so the callbacks not set here are null.
    static VTermScreenCallbacks callbacks{};
    callbacks.bell = count_bell;
    int bells = 0;
    vterm_screen_set_callbacks(screen, &callbacks, &bells);
    vterm_screen_enable_altscreen(screen, 1);
    vterm_screen_reset(screen, 1);
    drain(master, [vt](const char* bytes, std::size_t n) { vterm_input_write(vt, bytes, n); });
    EXPECT_EQ(bells, 2) << "one ring per BEL written to the console";
    ASSERT_EQ(write(master, "x", 1), 1);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    vterm_free(vt);
    close(master);
}

} // namespace
