// The terminal host under any size a terminal reports: it runs and ends
// normally, and what it holds does not grow with the size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <pty.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "emulation.h"
#include "pty_child.h"
#include <quorvandine/machine.h>
#include <quorvandine/regs.h>
#include <quorvandine/terminal_host.h>

namespace {

struct Session {
    std::size_t bytes = 0; // written to the terminal up to the first key
    long peak_kib = -1;    // the child's peak resident set by then
    int status = -1;
};

long peak_kib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

std::size_t count_bytes(int fd) {
    return drain(fd, [](const char*, std::size_t) {});
}

// Starts the host in a terminal that reports `rows` x `cols`, shows a line,
// waits for a key and ends.
Session run_at(int rows, int cols) {
    int master = -1;
    Session run;
    const pid_t pid = fork_on_pty(rows, cols, master);
    if (pid < 0) return run;
    if (pid == 0) {
        setenv("TERM", "xterm-256color", 1);
        setenv("LANG", "C.UTF-8", 1);
        unsetenv("LINES");
        unsetenv("COLUMNS");
        terminal::attach("size_test");
        const char text[] = "any size";
        for (int k = 0; text[k] != 0; ++k)
            poke(pc::COLOUR_SEG, pc::cell_offset(k, 24), 0x1E00 | text[k]);
        REGS r{};
        r.h.ah = 0;
        int86(0x16, &r, &r);
        std::exit(0);
    }
    run.bytes = count_bytes(master);
    run.peak_kib = peak_kib(pid);
    if (write(master, "x", 1) != 1) kill(pid, SIGKILL);
    count_bytes(master);
    waitpid(pid, &run.status, 0);
    close(master);
    return run;
}

TEST(TerminalSize, AHugeTerminalRunsAndEndsLikeAnOrdinaryOne) {
    const Session ordinary = run_at(25, 80);
    const Session huge = run_at(40000, 40000);
    EXPECT_TRUE(WIFEXITED(huge.status) && WEXITSTATUS(huge.status) == 0)
        << "status " << huge.status;
    EXPECT_TRUE(WIFEXITED(ordinary.status) && WEXITSTATUS(ordinary.status) == 0);
    EXPECT_LT(huge.bytes, ordinary.bytes + 64) << "the same page costs about the same bytes";
    if (under_qemu_user()) return; // the memory would be the emulator's
    ASSERT_GT(ordinary.peak_kib, 0);
    EXPECT_LT(huge.peak_kib, ordinary.peak_kib + 2048)
        << "peak memory at 40000 x 40000: " << huge.peak_kib << " KiB, at 80 x 25 "
        << ordinary.peak_kib << " KiB";
}

} // namespace
