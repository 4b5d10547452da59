// Where a page's text ends (contract in text_extent.h). Owns nothing.
#include <quorvandine/text_extent.h>

namespace hosts {

int text_end(const std::uint8_t* page, int row) {
    int end = pc::SCREEN_COLS;
    while (end > 0 && blank_char(page[pc::cell_offset(end - 1, row)]))
        --end;
    return end;
}

int last_text_row(const std::uint8_t* page, int first, int end) {
    int last = end - 1;
    while (last >= first && text_end(page, last) == 0)
        --last;
    return last;
}

} // namespace hosts
