#include "fd_output.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#ifdef _WIN32
#include <io.h>
#include <string>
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

#ifdef _WIN32
// The console behind `fd`, or null when it is a file or a pipe.
HANDLE console_of(int fd) {
    const auto h = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    DWORD mode = 0;
    return h != INVALID_HANDLE_VALUE && GetConsoleMode(h, &mode) ? h : nullptr;
}

// UTF-8 as UTF-16, LF as CR LF, written to a console. A character cut at the
// end of a 64 KiB block shows as a replacement character; what is written
// here is a line at a time.
bool write_console(HANDLE console, const char* p, std::size_t n) {
    std::wstring text;
    const int wide = MultiByteToWideChar(CP_UTF8, 0, p, static_cast<int>(n), nullptr, 0);
    std::wstring converted(static_cast<std::size_t>(wide), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, p, static_cast<int>(n), converted.data(), wide);
    for (const wchar_t c : converted) {
        if (c == L'\n') text += L'\r';
        text += c;
    }
    for (std::size_t at = 0; at < text.size();) {
        DWORD done = 0;
        if (!WriteConsoleW(console, text.data() + at, static_cast<DWORD>(text.size() - at), &done,
                           nullptr) ||
            done == 0)
            return false;
        at += done;
    }
    return true;
}
#endif

} // namespace

bool fd_output::write_all(const char* p, std::size_t n) {
#ifdef _WIN32
    if (const HANDLE console = console_of(fd_); console != nullptr && n > 0) {
        if (write_console(console, p, n)) return true;
        error_ = EIO;
        return false;
    }
#endif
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

void say_line(int fd, const char* fmt, ...) {
    char line[512];
    va_list ap;
    va_start(ap, fmt);
    const int n = std::vsnprintf(line, sizeof line - 1, fmt, ap);
    va_end(ap);
    std::size_t len = n < 0 ? 0 : static_cast<std::size_t>(n);
    if (len > sizeof line - 2) len = sizeof line - 2;
    line[len++] = '\n';
    fd_output o(fd);
    o.put(line, len);
    o.flush();
}
