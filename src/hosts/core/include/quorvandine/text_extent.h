// Where the text of a page ends, for the hosts that write the page as plain
// text (the terminal's normal screen at the end, the console before a child
// and at the end). Safe in a signal handler: it only reads the page.
#pragma once

#include <cstdint>

#include <quorvandine/machine.h>

namespace hosts {

// A character that shows nothing: a blank, or the null a cleared cell holds.
constexpr bool blank_char(std::uint8_t ch) {
    return ch == ' ' || ch == 0;
}

// The last of the rows [first, end) of `page` with a character that shows;
// first - 1 when they are all blank.
int last_text_row(const std::uint8_t* page, int first = 0, int end = pc::SCREEN_ROWS);

// How many columns of `row` to write to keep its text: up to its last
// character that shows, 0 for a blank row.
int text_end(const std::uint8_t* page, int row);

} // namespace hosts
