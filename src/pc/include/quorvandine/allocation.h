// The one place the library allocates through, so that tests can make any
// allocation fail and see the out-of-memory paths taken.
#pragma once

#include <cstddef>
#include <new>

namespace pc {

// The PC's memory: no single block can be larger than all of it.
constexpr std::size_t MEMORY_BYTES = 640 * 1024;

// Lets the next `n` allocations succeed and fails every one after them;
// a negative `n` lets all succeed again (the default).
void fail_allocations_after(long n);

// Consumes one allocation of the budget; false when it must fail.
bool allocation_allowed();

// Allocations made through mem_new and not yet released: a soak test's
// measure of whether memory stays flat.
long live_allocations();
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
