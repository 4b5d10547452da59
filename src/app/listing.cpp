// The solutions on the console, a page of 23 at a time.
#include "quorvandine.h"
#include <quorvandine/console.h>

namespace {
// Row 0 stays blank (every line starts with a line feed), the pairs take rows
// 1..23 and the pause prompt row 24: no page scrolls, and an 80 x 24 terminal,
// which shows rows 1..24, shows every page whole.
constexpr int PAGE_LINES = 23;
} // namespace

int Quorvandine::present() {
    clrscr();
    for (std::int64_t par = lbt; par < ubt; ++par) {
        char line[RESULT_TEXT_SIZE];
        solution_line(par, line);
        pc::con_printf("\n\r%s", line);
        if ((par - lbt + 1) % PAGE_LINES == 0) {
            pc::con_printf("\r\nPress any key to continue, or Esc to quit");
            if (get_char() == KEY_ESC) return -1;
            clrscr();
        }
    }
    pc::con_printf("\n\rPress Esc to quit, any other key to return");
    return get_char() == KEY_ESC ? -1 : 0;
}
