/*
 * Keeps a pointer to the current host without owning it; host() aborts while none is set.
 */
#include <quorvandine/host.h>

#include <cstdio>
#include <cstdlib>

namespace {
pc::Host* current = nullptr;
}

namespace pc {

void set_host(Host* h) {
    current = h;
}

Host& host() {
    if (current == nullptr) {
        std::fputs("internal error: no host attached to the PC\n", stderr);
        std::abort();
    }
    return *current;
}

} // namespace pc
