// What a test cannot see under qemu-user, which a cross build's tests run
// under (its emulator sets QUORVANDINE_QEMU_USER): qemu runs posix_spawn's
// child as a fork, so an exec that fails ends that child with status 127
// instead of failing the spawn; and a process's resident memory is the
// emulator's (its translated code above all) as much as the program's.
#pragma once

#include <cstdlib>

inline bool under_qemu_user() {
    return std::getenv("QUORVANDINE_QEMU_USER") != nullptr;
}
