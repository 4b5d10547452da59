// The one way the program gives up when it cannot go on (no memory for a
// window it needs, or a call it cannot make sense of): the message where the
// user looks, then the end.
#pragma once

namespace pc {

// Writes `message` on the console as it stands (the caller chooses its line
// breaks), then ends the program with exit status 1. Exit handlers run, so
// the host gives the terminal back and leaves the message in sight.
[[noreturn]] void fatal(const char* message);

// A call the library cannot carry out because its caller broke the call's
// contract (a null pointer where a text is required, tables that do not
// match): writes "<call>: <problem>" and a line break on the console, then
// aborts, so a debugger or a core file shows the caller. The terminal host
// gives the terminal back on the abort too.
[[noreturn]] void misuse(const char* call, const char* problem);

} // namespace pc
