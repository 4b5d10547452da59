// The shown page as plain text rows, for the normal screen: what the program
// leaves readable when it ends or lends the terminal to a child. Composing it
// allocates nothing and takes no lock, so a signal handler may do it.
#pragma once

#include <cstddef>
#include <cstdint>

#include <quorvandine/machine.h>

namespace terminal {

// Room for the longest text: three bytes of UTF-8 a cell, a line feed a row.
constexpr std::size_t PAGE_TEXT_BYTES = pc::SCREEN_ROWS * (pc::SCREEN_COLS * 3 + 1);

// Prepares the glyphs: UTF-8, or ASCII with '+' for line drawing. Before the
// first page_text, outside any signal handler.
void prepare_page_text(bool utf8);

// Writes the rows of `page` up to its last non-blank one into `out` (which
// holds PAGE_TEXT_BYTES), each without its trailing blanks and ended by a line
// feed; returns the length, 0 for a blank page.
std::size_t page_text(const std::uint8_t* page, char* out);

} // namespace terminal
