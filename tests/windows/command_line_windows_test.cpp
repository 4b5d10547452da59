// The command line's listing on Windows, into a pipe whose reader has gone:
// it ends quietly, as on Linux.
#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <io.h>

#include "command_line.h"

namespace {

TEST(CommandLine, AClosedPipeEndsQuietly) {
    int fds[2];
    ASSERT_EQ(_pipe(fds, 4096, _O_BINARY), 0);
    _close(fds[0]);
    std::FILE* err = std::tmpfile();
    const char* args[] = {"1", "1", "0", "-99999", "999999"};
    const int status = command_line(5, args, fds[1], fileno(err));
    _close(fds[1]);
    std::rewind(err);
    char said[256] = {};
    const std::size_t n = std::fread(said, 1, sizeof said - 1, err);
    std::fclose(err);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(std::string(said, n), "");
}

} // namespace
