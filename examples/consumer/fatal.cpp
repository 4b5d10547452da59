/*
 * Prints the reason to stderr, then ends the process.
 */
#include <cstdio>
#include <cstdlib>

#include "console.h"

void fatal(const char* why) {
    std::fprintf(stderr, "consumer's own fatal: %s\n", why);
    // Returning instead would break the header's [[noreturn]].
    std::exit(3);
}
