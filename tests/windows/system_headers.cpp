// Windows' own headers and the whole library's in one file, in both orders:
// none of theirs is a macro of one of our names, nor ours one of theirs.
// Built, never run: compiling is the test.
#include <conio.h>
#include <dos.h>
#include <io.h>
#include <process.h>
#include <windows.h>

#include <quorvandine/quorvandine.h>

#include <conio.h>
#include <dos.h>
#include <io.h>
#include <process.h>
#include <windows.h>

namespace {

// The classic names still mean ours beside Windows' own.
[[maybe_unused]] void uses_the_classic_names() {
    scroll(0, 1);
    static_assert(KEY_ENTER == 13);
    union REGS r = {};
    int86(0x10, &r, &r);
    struct ffblk f = {};
    findfirst("x", &f, pc::FA_ARCH);
    pc::spawnv(pc::SPAWN_WAIT, "x", nullptr);
}

} // namespace
