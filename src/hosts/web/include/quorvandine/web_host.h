// The PC shown in a web page: video memory drawn as text in the document,
// the browser's key events as the keyboard. Built with emscripten only.
#pragma once

namespace web {

// Attaches the page's host to the PC: the screen element drawn, keys taken
// from the document. Called once, before the program runs.
void attach();

// The program has ended with `status`: the last page drawn, the end said
// below it with a way to start again. Every end goes through here, the
// fatal ones too (the page hooks the runtime's exit and abort).
[[noreturn]] void finish(int status);

} // namespace web
