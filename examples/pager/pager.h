// A pager over 200 numbered lines in a framed window of rows 1..22: Up,
// Down, PgUp, PgDn, Home and End move through them, F (or /) asks for a text
// in a line-input window and moves to the next line that holds it, G asks
// for a line number, Esc asks whether to quit.
#pragma once

#include <string>

namespace pager {

constexpr int LINES = 200;
constexpr int PAGE = 20; // rows inside the frame

// The text of line `n`, 1..LINES.
std::string line_text(int n);

// The first line after `from` (wrapping round to line 1) whose text holds
// `what`, or 0 when none does.
int find_after(int from, const char* what);

// Runs the program on whichever host is attached; its exit status.
int run();

} // namespace pager
