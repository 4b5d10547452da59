// Which page rows a screen of a given size shows, and the notice a screen too
// small for the page gets: one text for every host, wrapped to the width.
#pragma once

#include <quorvandine/machine.h>

namespace hosts {

// The most rows a host draws in: the page's 25 and one for the notice. A
// taller or wider screen keeps its rest blank.
constexpr int MAX_SCREEN_ROWS = pc::SCREEN_ROWS + 1;

struct ScreenSize {
    int rows = 0, cols = 0; // 0 x 0: unknown
    bool operator==(const ScreenSize& o) const { return rows == o.rows && cols == o.cols; }
    bool operator!=(const ScreenSize& o) const { return !(*this == o); }
};

struct Layout {
    int first = 0;       // the page row on the screen's row 0
    int rows = 0;        // page rows shown, from `first`
    int cols = 0;        // page columns shown, from 0
    int notice_row = 0;  // the screen row of the notice's first line
    int notice_rows = 0; // 0: no notice
    bool operator==(const Layout& o) const {
        return first == o.first && rows == o.rows && cols == o.cols && notice_row == o.notice_row &&
               notice_rows == o.notice_rows;
    }
};

// 80 x 25 or more shows the whole page; 80 x 24 rows 1..24 (nothing the
// program draws uses row 0 but the listing's blank first line); anything
// smaller the rows that fit above the notice, at the bottom.
// `screen` as in the notice.
Layout layout_for(ScreenSize size, const char* screen = "terminal");

// The notice's lines for a screen of `size`, each at most `size.cols`
// characters with a blank either side (a screen narrower than 20 columns
// cuts them): "This program needs an 80 x 24 terminal (this one is 60 x 20)"
// wrapped at words, "80 x 24" and the size kept whole; `screen` in place of
// "terminal" where the user calls it otherwise ("console window").
struct Notice {
    static constexpr int MAX_LINES = 8;
    int count = 0;
    char lines[MAX_LINES][pc::SCREEN_COLS + 1] = {}; // each ends with a null
};
Notice notice_for(ScreenSize size, const char* screen = "terminal");

} // namespace hosts
