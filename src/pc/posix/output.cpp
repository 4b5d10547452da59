/*
 * Thin POSIX wrappers; write_reader_gone must run before errno changes.
 */
#include <platform.h>

#include <cerrno>
#include <unistd.h>

long pc::write_some(int fd, const char* p, std::size_t n) {
    return ::write(fd, p, n);
}

bool pc::write_reader_gone() {
    return errno == EPIPE;
}
