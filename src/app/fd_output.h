// Output to a file descriptor through a buffer of its own, written out a
// block at a time: a listing of a million lines costs about what its text
// costs, not a system call or a stream lock per line. The text is UTF-8; on
// Windows a descriptor that is a console gets it as UTF-16, lines ended
// CR LF, so that it reads right whatever the console's code page; a file or
// a pipe gets the UTF-8 bytes (lines ended CR LF in text mode).
#pragma once

#include <cstddef>

class fd_output {
  public:
    explicit fd_output(int fd) : fd_(fd) {}
    fd_output(const fd_output&) = delete;
    fd_output& operator=(const fd_output&) = delete;

    // Appends `n` bytes. Once a write has failed everything is dropped and
    // false returned; nothing is written out before the buffer fills or
    // flush() is called.
    bool put(const char* s, std::size_t n);
    // Writes out what is buffered (all of it, across short writes and
    // signals); false when a write failed.
    bool flush();
    // The errno of the write that failed, 0 while none has; EPIPE when a
    // pipe's reader had gone, on Windows too.
    int error() const { return error_; }

  private:
    bool write_all(const char* p, std::size_t n);

    int fd_;
    int error_ = 0;
    std::size_t used_ = 0;
    char buf_[1 << 16];
};

// One line on `fd` from a printf format, the line feed added; what does not
// fit 510 bytes is cut. Written at once, for messages on standard error.
__attribute__((format(printf, 2, 3))) void say_line(int fd, const char* fmt, ...);
