// Where a page's text ends: blanks and nulls show nothing, rows are searched
// within the range asked for.
#include <gtest/gtest.h>

#include <array>

#include <quorvandine/text_extent.h>

namespace {

struct Page {
    std::array<std::uint8_t, pc::SCREEN_ROWS * pc::SCREEN_COLS * 2> cells{}; // all nulls
    void put(int col, int row, std::uint8_t ch) { cells[pc::cell_offset(col, row)] = ch; }
    const std::uint8_t* data() const { return cells.data(); }
};

TEST(TextExtent, RowsAndColumnsUpToTheLastCharacterThatShows) {
    Page page;
    EXPECT_EQ(hosts::last_text_row(page.data()), -1) << "a page of nulls";
    EXPECT_EQ(hosts::text_end(page.data(), 0), 0);
    page.put(3, 2, 'x');
    page.put(4, 2, ' ');
    page.put(79, 5, 0xDB); // the last column
    page.put(10, 24, ' '); // blanks on the last row show nothing
    EXPECT_EQ(hosts::last_text_row(page.data()), 5);
    EXPECT_EQ(hosts::text_end(page.data(), 2), 4);
    EXPECT_EQ(hosts::text_end(page.data(), 5), pc::SCREEN_COLS);
    EXPECT_EQ(hosts::text_end(page.data(), 24), 0);
    struct Range {
        int first, end, want;
    };
    const Range ranges[] = {{0, 5, 2}, {3, 5, 2}, {1, 24, 5}, {6, 25, 5}, {2, 3, 2}};
    for (const Range& r : ranges)
        EXPECT_EQ(hosts::last_text_row(page.data(), r.first, r.end), r.want)
            << "rows " << r.first << " to " << r.end;
}

} // namespace
