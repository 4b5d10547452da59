// The terminal's size as it reports it, and the size curses is told: never
// more than the page needs (80 columns, 25 rows and one for the size notice),
// so what curses allocates does not grow with the terminal. Also what a
// terminal taller than that needs back when curses lets it go.
#pragma once

#include <string>

namespace terminal {

struct TermSize {
    int rows = 0, cols = 0; // 0 x 0: the terminal reports no size
    bool operator==(const TermSize&) const = default;
};

// What the terminal reports now.
TermSize reported_size();

// What curses is told for a reported size: each side capped, 0 x 0 kept.
TermSize curses_size(TermSize reported);

// Before curses is set up: keeps the environment's LINES and COLUMNS for
// children, and tells curses (through LINES and COLUMNS, which it reads
// whenever it asks for the size) the capped size of `reported`.
void first_size(TermSize reported);

// Tells curses a new capped size; the caller resizes its windows.
void tell_size(TermSize reported);

// Curses sets the scroll region to the rows it knows; on a terminal taller
// than that, these bytes (from the terminal description set up) give it its
// whole region back without moving the cursor for good: empty when curses
// knows every row, or when the terminal cannot do it.
std::string scroll_region_reset(TermSize reported, int curses_rows, bool alternate_screen);

// LINES and COLUMNS as the program found them, for a child program, and ours
// again when the child has ended.
void lend_size();
void take_size_back();

} // namespace terminal
