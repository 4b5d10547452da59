// Console output, as the DOS console shows it: text appears at the cursor in
// the attributes its cells already have; line feed starts a new line, carriage
// return goes to column 0, tab moves to the next multiple of 8, backspace one
// column left, bell sounds the host's bell, and the screen scrolls up at the
// bottom. NUL is a character like any other: a blank cell.
#pragma once

// Blanks the page in attribute 7 and puts the cursor at (0, 0).
void clrscr();

namespace pc {

// One character (cut to 8 bits), as above; returns it.
int con_putchar(int c);
// The string, then a new line; returns 0. A null `s` ends the program with
// "pc::con_puts: the text is a null pointer" (see pc::misuse).
int con_puts(const char* s);
// Formatted output; text beyond 4095 characters is cut. Returns the number of
// characters written, or a negative value when the format fails. A null
// `fmt` ends the program as con_puts's null text does.
int con_printf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

} // namespace pc
