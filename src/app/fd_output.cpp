/*
 * Collects bytes in a buffer and sends them to the descriptor in blocks. The first failed write is
 * remembered in error_, and put and flush then refuse further work. say_line sends a single
 * message down the same path.
 */
#include "fd_output.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include <platform.h>

bool fd_output::put(const char* s, std::size_t n) {
    if (error_ != 0) return false;
    if (n > sizeof buf_ - used_) {
        if (!flush()) return false;
        // Text larger than the whole buffer skips it; the flush just before keeps the bytes in
        // order.
        if (n > sizeof buf_) return write_all(s, n);
    }
    std::memcpy(buf_ + used_, s, n);
    used_ += n;
    return true;
}

bool fd_output::flush() {
    if (error_ != 0) return false;
    const bool ok = write_all(buf_, used_);
    used_ = 0;
    return ok;
}

bool fd_output::write_all(const char* p, std::size_t n) {
    while (n > 0) {
        const long w = pc::write_some(fd_, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            // A reader gone is EPIPE on every system, as the caller tests it.
            error_ = pc::write_reader_gone() ? EPIPE : errno;
            return false;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

void say_line(int fd, const char* fmt, ...) {
    char line[512];
    va_list ap;
    va_start(ap, fmt);
    const int n = std::vsnprintf(line, sizeof line - 1, fmt, ap);
    va_end(ap);
    std::size_t len = n < 0 ? 0 : static_cast<std::size_t>(n);
    // vsnprintf returns the untruncated length, say 600, though only 510 characters were stored;
    // the cap puts the line feed at index 510.
    if (len > sizeof line - 2) len = sizeof line - 2;
    line[len++] = '\n';
    fd_output o(fd);
    o.put(line, len);
    o.flush();
}
