// The rows a screen shows and the size notice (contract in screen_layout.h).
// Owns nothing.
#include <quorvandine/screen_layout.h>

#include <algorithm>

namespace hosts {
namespace {

// The narrowest screen the notice is wrapped for; a narrower one cuts it.
constexpr int NOTICE_MIN_COLS = 20;

ScreenSize known(ScreenSize size) {
    return size.rows > 0 && size.cols > 0 ? size : ScreenSize{SCREEN_ROWS, SCREEN_COLS};
}

} // namespace

std::vector<std::string> notice_lines(ScreenSize size) {
    size = known(size);
    const std::string words[] = {
        "This",    "program",
        "needs",   "an",
        "80 x 24", "terminal",
        "(this",   "one",
        "is",      std::to_string(size.cols) + " x " + std::to_string(size.rows) + ")"};
    const int width = std::max(std::min(size.cols, SCREEN_COLS), NOTICE_MIN_COLS) - 2;
    std::vector<std::string> lines;
    std::string line;
    for (const std::string& w : words) {
        if (!line.empty() && static_cast<int>(line.size() + 1 + w.size()) > width) {
            lines.push_back(" " + line + " ");
            line.clear();
        }
        line += (line.empty() ? "" : " ") + w;
    }
    lines.push_back(" " + line + " ");
    return lines;
}

Layout layout_for(ScreenSize size) {
    size = known(size);
    const int rows = std::min(size.rows, MAX_SCREEN_ROWS);
    Layout l;
    l.cols = std::min(size.cols, SCREEN_COLS);
    if (size.cols >= SCREEN_COLS && size.rows == SCREEN_ROWS - 1) {
        l.first = 1;
        l.rows = SCREEN_ROWS - 1;
    } else if (size.cols >= SCREEN_COLS && size.rows >= SCREEN_ROWS) {
        l.rows = SCREEN_ROWS;
    } else {
        l.notice_rows = std::min(static_cast<int>(notice_lines(size).size()), rows);
        l.notice_row = rows - l.notice_rows;
        l.rows = std::min(l.notice_row, SCREEN_ROWS);
    }
    return l;
}

} // namespace hosts
