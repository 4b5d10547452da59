// The DOS program services the shell escape needs: a file search and running
// a program while the caller waits. getenv is the C library's own.
#pragma once

#include <cstdlib>

// The file-search record; only the name of the file found is kept.
struct ffblk {
    char ff_name[256];
    int ff_attrib;
};

constexpr int FA_ARCH = 0x20;
// Windows' <process.h> has P_WAIT, with the same value, as a macro: where it
// came first, a constant of that name would not compile, and where it comes
// later its macro stands in for this constant.
#ifndef P_WAIT
constexpr int P_WAIT = 0;
#endif

// 0 when `path` names an existing ordinary file, -1 otherwise (a directory, a
// null or missing path). `attrib` is accepted as DOS takes it; ordinary files
// are always found.
int findfirst(const char* path, struct ffblk* record, int attrib);

namespace pc {

// Runs the program at `path` with `argv` (null-terminated) and, in P_WAIT mode,
// waits for it. Returns its exit status, or -1 when it cannot be started or did
// not end normally. The terminal is the child's while it runs. In the PC's
// namespace: Windows' C library declares a spawnv of its own.
int spawnv(int mode, const char* path, char* const argv[]);

} // namespace pc
