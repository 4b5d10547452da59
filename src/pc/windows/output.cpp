#include <quorvandine/platform.h>

#include <cerrno>
#include <unistd.h>

#include <windows.h>

// Windows' write() takes its count as an unsigned int.
long pc::write_some(int fd, const char* p, std::size_t n) {
    constexpr std::size_t most = 1u << 30;
    return ::write(fd, p, static_cast<unsigned>(n < most ? n : most));
}

bool pc::write_reader_gone() {
    if (errno == EPIPE) return true;
    const DWORD why = GetLastError();
    // Windows says "no data", wine "not connected".
    return why == ERROR_NO_DATA || why == ERROR_BROKEN_PIPE || why == ERROR_PIPE_NOT_CONNECTED;
}
