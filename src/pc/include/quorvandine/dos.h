// The DOS program services the shell escape needs: a file search and running
// a program while the caller waits. getenv is the C library's own.
#pragma once

#include <cstdlib>

// The file-search record; only the name of the file found is kept.
struct ffblk {
    char ff_name[256];
    int ff_attrib;
};

// 0 when `path` names an existing ordinary file, -1 otherwise (a directory, a
// null or missing path). `attrib` is accepted as DOS takes it; ordinary files
// are always found.
int findfirst(const char* path, struct ffblk* record, int attrib);

namespace pc {

// The file attribute of an ordinary file (archive), as findfirst takes it.
constexpr int FA_ARCH = 0x20;
// The mode of spawnv that waits for the child (DOS's P_WAIT; Windows'
// <process.h> has that name as a macro, so ours has a name of its own).
constexpr int SPAWN_WAIT = 0;

// Runs the program at `path` with `argv` (null-terminated) and, in SPAWN_WAIT
// mode, waits for it. Returns its exit status, or -1 when it cannot be started or did
// not end normally. The terminal is the child's while it runs. In the PC's
// namespace: Windows' C library declares a spawnv of its own.
int spawnv(int mode, const char* path, char* const argv[]);

} // namespace pc
