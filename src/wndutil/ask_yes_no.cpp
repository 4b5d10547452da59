// A yes/no question with the caller's own text and title.
#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "centred_window.h"
#include <quorvandine/fatal.h>
#include <quorvandine/machine.h>
#include <quorvandine/wndutil.h>

namespace quorvandine {

namespace {

// A blank either side of the text, inside the frame.
constexpr int TEXT_COLS = pc::SCREEN_COLS - 4;
constexpr int TEXT_ROWS = pc::SCREEN_ROWS - 2;

std::vector<std::string_view> lines_of(const char* text) {
    std::vector<std::string_view> lines;
    const char* start = text;
    for (const char* p = text;; ++p) {
        if (*p == '\n' || *p == '\0') {
            lines.emplace_back(start, static_cast<std::size_t>(p - start));
            if (*p == '\0') break;
            start = p + 1;
        }
    }
    return lines;
}

// The rows the lines take, each cut into pieces of at most `cols`
// characters; an empty line keeps its row.
std::vector<std::string_view> rows_of(const std::vector<std::string_view>& lines, int cols) {
    std::vector<std::string_view> rows;
    const auto n = static_cast<std::size_t>(cols);
    for (std::string_view line : lines) {
        rows.push_back(line.substr(0, n));
        for (std::size_t at = n; at < line.size(); at += n)
            rows.push_back(line.substr(at, n));
    }
    return rows;
}

} // namespace

int ask_yes_no(const char* title, const char* question) {
    if (question == nullptr)
        pc::misuse("quorvandine::ask_yes_no", "the question is a null pointer");
    const std::vector<std::string_view> lines = lines_of(question);
    int cols = 1;
    for (std::string_view line : lines)
        cols = std::max(cols, static_cast<int>(line.size()));
    cols = std::min(cols, TEXT_COLS);
    std::vector<std::string_view> rows = rows_of(lines, cols);
    if (static_cast<int>(rows.size()) > TEXT_ROWS) // the end holds the question
        rows.erase(rows.begin(), rows.end() - TEXT_ROWS);
    const int title_cols = title != nullptr ? static_cast<int>(std::strlen(title)) : 0;
    const int width = std::min(std::max(cols + 4, title_cols + 2), pc::SCREEN_COLS);
    const int height = static_cast<int>(rows.size()) + 2;

    txtwnd wnd;
    show_centred(wnd, width, height, title);
    // Row by row from the second column: never a wrap, never a scroll.
    for (std::size_t r = 0; r < rows.size(); ++r) {
        wnd.cx = 2;
        wnd.cy = static_cast<int>(r) + 1;
        for (char c : rows[r])
            wnd.wput_char(static_cast<unsigned char>(c));
    }
    return get_YN() == 'Y' ? 1 : 0;
}

} // namespace quorvandine
