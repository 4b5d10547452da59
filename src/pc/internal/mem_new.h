// The one place the library allocates through, so that tests can make any
// allocation fail and see the out-of-memory paths taken
// (pc::fail_allocations_after). Not installed: a program releases what the
// library hands over with delete[].
#pragma once

#include <cstddef>
#include <new>

#include <quorvandine/allocation.h>

namespace pc {

// The PC's memory: no single block can be larger than all of it.
constexpr std::size_t MEMORY_BYTES = 640 * 1024;

// Consumes one allocation of the budget; false when it must fail.
bool allocation_allowed();
void note_allocation(bool made);

// A new array of `n` value-initialised T, or null when memory is short (or
// the block would not fit in the PC's memory at all).
template <class T> T* mem_new(std::size_t n) {
    if (n > pc::MEMORY_BYTES / sizeof(T) || !pc::allocation_allowed()) return nullptr;
    T* p = new (std::nothrow) T[n]();
    if (p != nullptr) pc::note_allocation(true);
    return p;
}

// Releases what mem_new gave; null is fine. A plain delete[] releases it as
// well (it is an array from new[]), only without the count.
template <class T> void mem_delete(T* p) {
    if (p != nullptr) pc::note_allocation(false);
    delete[] p;
}

} // namespace pc
