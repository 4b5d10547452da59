// For the tests that run the real terminal host in a child process on a
// pseudo-terminal: the child's key wait, and the parent's reading of all the
// child writes.
#pragma once

#include <cstddef>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <quorvandine/regs.h>

// In the child: waits for a key as the program does (pc::wait_key_word), so the
// host draws; returns its character code.
inline int wait_for_key() {
    return pc::wait_key_word() & 0xFF;
}

// In the parent: hands `take(bytes, count)` everything the child writes on
// `fd` until it has been quiet for 300 ms or closed; returns the byte count.
template <class Take> std::size_t drain(int fd, Take take) {
    std::size_t total = 0;
    char buf[4096];
    struct pollfd p {
        fd, POLLIN, 0
    };
    while (poll(&p, 1, 300) > 0) {
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) break;
        take(buf, static_cast<std::size_t>(n));
        total += static_cast<std::size_t>(n);
    }
    return total;
}

// Forks a child on a new pseudo-terminal of `rows` x `cols`; as fork, with
// the parent's end of the terminal in `master`.
inline pid_t fork_on_pty(int rows, int cols, int& master) {
    struct winsize size {};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(cols);
    return forkpty(&master, nullptr, nullptr, &size);
}
