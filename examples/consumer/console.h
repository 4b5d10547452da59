// The consumer's own header named console.h, and its own fatal: neither
// may collide with the library's, nor replace them.
#pragma once

// Ends the consumer with status 3 and its own message.
[[noreturn]] void fatal(const char* why);
