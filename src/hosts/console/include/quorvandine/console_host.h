// The Windows console as the PC's screen and keyboard.
#pragma once

#include <quorvandine/attach.h>

namespace console {

// Whether attach would take the console over: standard input and output are
// a console and no host is attached yet. Changes nothing.
bool available();

// Takes over the console and attaches it to the PC, or says why not:
// already_attached when a host has the PC (every host refuses a second
// attach with the same message), unavailable when standard input or output
// is not a console, failed when no screen buffer of our own can be made. The
// console's buffer, title, modes and cursor are given back however the
// program ends.
hosts::AttachResult try_attach(const char* program_name);

// try_attach, and when it fails "program_name: why" on standard error and
// exit status 1.
void attach(const char* program_name);

} // namespace console
