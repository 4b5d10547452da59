/*
 * Keeps a countdown that makes allocations fail on demand, and a count of live blocks.
 */
#include <mem_new.h>

namespace {
// Negative means no limit.
long budget = -1;
long live = 0;
} // namespace

namespace pc {

void fail_allocations_after(long n) {
    budget = n;
}

bool allocation_allowed() {
    if (budget < 0) return true;
    if (budget == 0) return false;
    --budget;
    return true;
}

long live_allocations() {
    return live;
}

void note_allocation(bool made) {
    live += made ? 1 : -1;
}

} // namespace pc
