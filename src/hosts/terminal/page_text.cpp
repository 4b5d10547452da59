// The page as text rows (contract in page_text.h). Owns the glyph table
// prepared at start; calls cp437.h and the core's text extent only, so the
// abort handler may use it.
#include "page_text.h"

#include <cstring>
#include <string>

#include <quorvandine/cp437.h>
#include <quorvandine/text_extent.h>

namespace terminal {
namespace {

char glyph[256][4];
std::uint8_t glyph_len[256];

} // namespace

void prepare_page_text(bool utf8) {
    for (int code = 0; code < 256; ++code) {
        const auto ch = static_cast<std::uint8_t>(code);
        std::string g;
        if (hosts::blank_char(ch))
            g = " ";
        else if (utf8)
            g = pc::cp437_to_utf8(ch);
        else
            g = pc::line_drawing_letter(ch) != 0 ? '+' : pc::ascii_fallback(ch);
        std::memcpy(glyph[code], g.data(), g.size());
        glyph_len[code] = static_cast<std::uint8_t>(g.size());
    }
}

std::size_t page_text(const std::uint8_t* page, char* out) {
    const int last = hosts::last_text_row(page);
    std::size_t n = 0;
    for (int r = 0; r <= last; ++r) {
        const int end = hosts::text_end(page, r);
        for (int c = 0; c < end; ++c) {
            const std::uint8_t ch = page[pc::cell_offset(c, r)];
            std::memcpy(out + n, glyph[ch], glyph_len[ch]);
            n += glyph_len[ch];
        }
        out[n++] = '\n';
    }
    return n;
}

} // namespace terminal
