/*
 * Counts down a budget of allocations; a negative budget means no limit.
 */
#include "memory.h"

namespace {
long budget = -1;
}

namespace pc {

void fail_allocations_after(long n) { budget = n; }

bool allocation_allowed() {
    if (budget < 0) return true;
    if (budget == 0) return false;
    --budget;
    return true;
}

} // namespace pc
