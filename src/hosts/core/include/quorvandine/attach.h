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

namespace quorvandine {

// The host this build shows the PC on, attached: the terminal on Linux, the
// page in a browser, the console on Windows (the host that
// Quorvandine::quorvandine links in each), so that one main builds for all
// three. Each is that host's own try_attach and attach (terminal::,
// web::, console::), `program_name` the program's name there (the console's
// one-copy check and title, the messages). A test attaches a
// headless::HeadlessHost instead: the headless library defines neither.
hosts::AttachResult try_attach(const char* program_name);
void attach(const char* program_name);

} // namespace quorvandine
