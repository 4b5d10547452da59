// Attaching a host to the PC, the same on every host: one host a program, a
// second attach refused with one message, and a form that returns the
// refusal for the program to act on beside the one that ends the program.
#pragma once

#include <quorvandine/host.h>

namespace hosts {

enum class AttachError {
    none,
    already_attached, // a host is attached to the PC already
    unavailable,      // no screen there to take over (not a terminal, no console)
    failed,           // there is one, but setting it up failed
};

struct AttachResult {
    AttachError error = AttachError::none;
    // Why not, in a few words; empty when attached. It stays valid until
    // the next attach.
    const char* message = "";
    explicit operator bool() const { return error == AttachError::none; }
};

// The refusal of a second attach, on every host.
AttachResult already_attached();

// Whether a host has the PC.
bool attached();
// Gives the PC to `host`: refused (already_attached) when one has it.
AttachResult claim(pc::Host& host);
// Takes the PC back from `host`, if it has it.
void release(pc::Host& host);

// The end an attach that cannot go on takes: "program: message" on standard
// error, then exit status 1 (through the exit handlers, which give back what
// the host had taken).
[[noreturn]] void refuse(const char* program, const AttachResult& why);

} // namespace hosts
