// The code points the page's font must hold: one a line as U+XXXX, sorted,
// each once (0 and 32 are both a blank), from the same table the hosts draw
// the screen with. Run in node at build time; the subsetter reads its output.
#include <cstdio>
#include <set>

#include <quorvandine/cp437.h>

int main() {
    std::set<char32_t> points;
    for (int code = 0; code < 256; ++code)
        points.insert(pc::cp437_to_unicode(static_cast<std::uint8_t>(code)));
    for (char32_t p : points)
        std::printf("U+%04X\n", static_cast<unsigned>(p));
    return 0;
}
