// The PC character set: what each of its 256 codes looks like in Unicode, and
// the fall-backs for terminals that cannot show Unicode.
#pragma once

#include <cstdint>
#include <string>

namespace pc {

// The Unicode character of a code-page-437 code; 0x00 shows as a blank.
char32_t cp437_to_unicode(std::uint8_t code);

// The glyph of a code as UTF-8.
std::string cp437_to_utf8(std::uint8_t code);

// The code-page-437 code (0x80..0xFF) of a typed Unicode character, or -1 when
// the code page has none. Codes below 0x80 are never produced: the PC gives
// them their control meaning, and a typed glyph must not turn into a key.
int unicode_to_cp437(char32_t ch);

// Without Unicode: the line-drawing letter (as the terminal's alternate set
// names it: 'l' 'k' 'm' 'j' 'q' 'x' 't' 'u' 'v' 'w' 'n' 'a' '0') for a box or
// block code, or 0 when the code is not one.
char line_drawing_letter(std::uint8_t code);

// Without Unicode: the ASCII character shown for a code that is neither plain
// ASCII nor line drawing ('?'), the code itself for 0x20..0x7E, a blank for 0.
char ascii_fallback(std::uint8_t code);

} // namespace pc
