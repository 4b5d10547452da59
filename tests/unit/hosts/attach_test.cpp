// Attaching the terminal host: whether a terminal is there, asked first, and
// a second attach refused (returned by try_attach, the end by attach) with
// the terminal given back as it was.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pty.h>
#include <string>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <vterm.h>

#include "pty_child.h"
#include <quorvandine/terminal_host.h>

namespace {

// Runs the terminal host in a child process on a pseudo-terminal while the parent judges it from
// outside. The child records its terminal modes here, prints what available, attach and try_attach
// answer, and ends inside a second attach; report_modes then compares the modes at exit. The
// parent keeps the raw output for text searches and also feeds it to a terminal emulator, which
// shows what state the child left the terminal in.
struct termios found {};

// Last at exit, after the host gave the terminal back.
void report_modes() {
    struct termios now {};
    tcgetattr(STDIN_FILENO, &now);
    // Input, output and local flags and the control characters are compared; the control flags and
    // line speeds are not.
    const bool same = now.c_iflag == found.c_iflag && now.c_lflag == found.c_lflag &&
                      now.c_oflag == found.c_oflag &&
                      std::memcmp(now.c_cc, found.c_cc, sizeof now.c_cc) == 0;
    std::printf("\r\nmodes %s\r\n", same ? "as found" : "changed");
    std::fflush(stdout);
}

// Whether available() says yes with TERM set to `term` (null: unset).
char available_with(const char* term) {
    // The value is copied because setenv and unsetenv may invalidate the pointer getenv returned.
    // TERM must be set on entry, since a string cannot be built from null; the child sets it
    // before the first call.
    const std::string kept = std::getenv("TERM");
    if (term != nullptr)
        setenv("TERM", term, 1);
    else
        unsetenv("TERM");
    const bool yes = terminal::available();
    setenv("TERM", kept.c_str(), 1);
    return yes ? 'y' : 'n';
}

TEST(Attach, AvailableAnswersFirstAndASecondAttachIsRefused) {
    int master = -1;
    const pid_t pid = fork_on_pty(25, 80, master);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setenv("TERM", "xterm-256color", 1);
        setenv("LANG", "C.UTF-8", 1);
        tcgetattr(STDIN_FILENO, &found);
        // Exit handlers run in reverse order of registration, so registering before attach makes
        // this one run after any handler that attach adds.
        std::atexit(report_modes);
        // The elements of a braced list are evaluated from left to right, so the letters stand in
        // the order of the calls, and each call puts TERM back for the next.
        const std::string answers = {available_with("xterm-256color"), available_with("dumb"),
                                     available_with(""), available_with(nullptr),
                                     available_with("xterm-no-such-kind")};
        std::printf("available: %s\r\n", answers.c_str());
        // Flushed by hand because stdout is buffered and the text must go out ahead of what attach
        // sends.
        std::fflush(stdout);
        terminal::attach("attach_test");
        std::printf("after attach: %c\r\n", terminal::available() ? 'y' : 'n');
        const hosts::AttachResult again = terminal::try_attach("attach_test");
        std::printf("try_attach again: %s, %s\r\n",
                    again.error == hosts::AttachError::already_attached ? "refused" : "not refused",
                    again.message);
        std::fflush(stdout);
        // Expected to end the process through exit with status 1, which also runs report_modes.
        terminal::attach("attach_test");
        // Were attach to return, _Exit would give status 0 and skip the exit handlers, so both the
        // status check and the "modes as found" check would fail.
        std::_Exit(0); // not reached
    }
    VTerm* vt = vterm_new(25, 80);
    vterm_set_utf8(vt, 1);
    VTermScreen* screen = vterm_obtain_screen(vt);
    vterm_screen_enable_altscreen(screen, 1);
    vterm_screen_reset(screen, 1);
    std::string out;
    drain(master, [&](const char* bytes, std::size_t n) {
        out.append(bytes, n);
        vterm_input_write(vt, bytes, n);
    });
    int status = 0;
    // Waits after the output has been read, since a child blocked on a full pseudo-terminal could
    // not exit.
    waitpid(pid, &status, 0);
    EXPECT_NE(out.find("available: ynnny"), std::string::npos)
        << "a terminal, then dumb, empty, unset, and a TERM without a description";
    EXPECT_NE(out.find("after attach: n"), std::string::npos) << "a second one is not available";
    EXPECT_NE(out.find("try_attach again: refused, the screen is already attached"),
              std::string::npos)
        << "the non-ending form returns the refusal";
    EXPECT_NE(out.find("attach_test: the screen is already attached; a program attaches it once"),
              std::string::npos);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "status " << status;
    EXPECT_NE(out.find("modes as found"), std::string::npos)
        << out.substr(out.size() > 200 ? out.size() - 200 : 0);
    // The cursor keys in their normal mode again: Up is CSI A, not SS3 A.
    vterm_keyboard_key(vt, VTERM_KEY_UP, VTERM_MOD_NONE);
    char key[8] = {};
    const std::size_t n = vterm_output_read(vt, key, sizeof key);
    EXPECT_EQ(std::string(key, n), "\x1b[A") << "cursor-key mode left on";
    vterm_free(vt);
    close(master);
}

} // namespace
