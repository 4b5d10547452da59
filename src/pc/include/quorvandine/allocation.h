// The library's allocations, as a test sees them: every one can be made to
// fail, to reach the out-of-memory paths, and the blocks not yet released
// can be counted.
#pragma once

namespace pc {

// Lets the next `n` allocations succeed and fails every one after them;
// a negative `n` lets all succeed again (the default). The headless host
// sets it back to the default when it starts.
void fail_allocations_after(long n);

// Allocations the library made and has not yet released: a soak test's
// measure of whether memory stays flat.
long live_allocations();

} // namespace pc
