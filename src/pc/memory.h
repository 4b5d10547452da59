// The one place the library allocates through, so that tests can make any
// allocation fail and see the out-of-memory paths taken.
#pragma once

#include <cstddef>
#include <new>

namespace pc {

// Lets the next `n` allocations succeed and fails every one after them;
// a negative `n` lets all succeed again (the default).
void fail_allocations_after(long n);

// Consumes one allocation of the budget; false when it must fail.
bool allocation_allowed();

} // namespace pc

// A new array of `n` value-initialised T, or null when memory is short.
template <class T> T* mem_new(std::size_t n) {
    if (!pc::allocation_allowed()) return nullptr;
    return new (std::nothrow) T[n]();
}

// Releases what mem_new gave; null is fine.
template <class T> void mem_delete(T* p) { delete[] p; }
