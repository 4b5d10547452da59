// The one way the program gives up when it cannot go on (no memory for a
// window it needs): the message where the user looks, then status 1.
#pragma once

// Writes `message` on the console as it stands (the caller chooses its line
// breaks), then ends the program with exit status 1. Exit handlers run, so
// the host gives the terminal back and leaves the message in sight.
[[noreturn]] void fatal(const char* message);
