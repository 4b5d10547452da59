#include "fd_output.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>
#ifdef _WIN32
#include <windows.h>
#endif

#ifdef _WIN32
bool pipe_reader_gone() {
    const DWORD why = GetLastError();
    // Windows says "no data", wine "not connected".
    return why == ERROR_NO_DATA || why == ERROR_BROKEN_PIPE || why == ERROR_PIPE_NOT_CONNECTED;
}
#endif

bool fd_output::put(const char* s, std::size_t n) {
    if (error_ != 0) return false;
    if (n > sizeof buf_ - used_) {
        if (!flush()) return false;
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

namespace {

// One write(); Windows' takes its count as an unsigned int.
ssize_t write_some(int fd, const char* p, std::size_t n) {
#ifdef _WIN32
    constexpr std::size_t most = 1u << 30;
    return ::write(fd, p, static_cast<unsigned>(n < most ? n : most));
#else
    return ::write(fd, p, n);
#endif
}

} // namespace

bool fd_output::write_all(const char* p, std::size_t n) {
    while (n > 0) {
        const ssize_t w = write_some(fd_, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            error_ = errno;
#ifdef _WIN32
            if (pipe_reader_gone()) error_ = EPIPE;
#endif
            return false;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}
