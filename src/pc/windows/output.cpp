#include <platform.h>

#include <cerrno>
#include <string>
#include <unistd.h>

#include <io.h>
#include <windows.h>

namespace {

// The console behind `fd`, or null when it is a file or a pipe.
HANDLE console_of(int fd) {
    const auto h = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    DWORD mode = 0;
    return h != INVALID_HANDLE_VALUE && GetConsoleMode(h, &mode) ? h : nullptr;
}

// UTF-8 as UTF-16, LF as CR LF, written to a console. A character cut at the
// end of a 64 KiB block shows as a replacement character; what is written
// there is a line at a time.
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

} // namespace

// A console is written all at once, as its own characters; anything else
// through write(), which takes its count as an unsigned int.
long pc::write_some(int fd, const char* p, std::size_t n) {
    constexpr std::size_t most = 1u << 30;
    const std::size_t part = n < most ? n : most;
    if (const HANDLE console = console_of(fd); console != nullptr && part > 0) {
        if (write_console(console, p, part)) return static_cast<long>(part);
        errno = EIO;
        return -1;
    }
    return ::write(fd, p, static_cast<unsigned>(part));
}

bool pc::write_reader_gone() {
    if (errno == EPIPE) return true;
    const DWORD why = GetLastError();
    // Windows says "no data", wine "not connected".
    return why == ERROR_NO_DATA || why == ERROR_BROKEN_PIPE || why == ERROR_PIPE_NOT_CONNECTED;
}
