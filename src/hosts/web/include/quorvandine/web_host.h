// The PC shown in a web page: video memory drawn as text in the document,
// the browser's key events as the keyboard. Built with emscripten only.
#pragma once

#include <quorvandine/attach.h>

namespace web {

// Attaches the page's host to the PC: the screen element drawn, keys taken
// from the document; or already_attached when a host has the PC (every
// host refuses a second attach with the same message). A page is always
// there, so there is no available().
hosts::AttachResult try_attach(const char* program_name);

// try_attach, and when it fails "program_name: why" on the console and
// exit status 1 (which the page shows as the program's end).
void attach(const char* program_name);

// The program has ended with `status`: the last page drawn, the end said
// below it with a way to start again. Every end goes through here, the
// fatal ones too (the page hooks the runtime's exit and abort).
[[noreturn]] void finish(int status);

} // namespace web
