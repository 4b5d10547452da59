// What differs between the systems the PC runs on, beyond the DOS services of
// dos.h: writing to a file descriptor. Each is defined once per system, in
// src/pc/posix or src/pc/windows; the build compiles one of the two folders.
#pragma once

#include <cstddef>

namespace pc {

// One write() of `n` bytes from `p` to `fd`, or of fewer where the system
// takes less at once: what write() returns (the count written, or -1 with
// errno set), so a caller loops until all is written. On Windows a console
// is given the UTF-8 text as its own characters, LF as CR LF.
long write_some(int fd, const char* p, std::size_t n);

// Whether the write that failed last (write_some, or the C library's stdio)
// found a pipe's reader gone. POSIX says so by EPIPE; Windows' C library
// reports it as an invalid argument, and only the system's last error tells.
bool write_reader_gone();

} // namespace pc
