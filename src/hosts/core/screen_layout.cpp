// The rows a screen shows and the size notice (contract in screen_layout.h).
// Owns nothing.
#include <quorvandine/screen_layout.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace hosts {
namespace {

// The narrowest screen the notice is wrapped for; a narrower one cuts it.
constexpr int NOTICE_MIN_COLS = 20;

ScreenSize known(ScreenSize size) {
    return size.rows > 0 && size.cols > 0 ? size : ScreenSize{pc::SCREEN_ROWS, pc::SCREEN_COLS};
}

} // namespace

Notice notice_for(ScreenSize size, const char* screen) {
    size = known(size);
    char this_size[32];
    std::snprintf(this_size, sizeof this_size, "%d x %d)", size.cols, size.rows);
    // The screen's name may be two words; each is a word of the wrapping.
    char name[32];
    std::snprintf(name, sizeof name, "%s", screen);
    char* second = std::strchr(name, ' ');
    if (second != nullptr) *second++ = '\0';
    const char* words[11] = {"This", "program", "needs", "an", "80 x 24", name};
    int count = 6;
    if (second != nullptr) words[count++] = second;
    for (const char* w : {"(this", "one", "is"})
        words[count++] = w;
    words[count++] = this_size;
    const int width = std::max(std::min(size.cols, pc::SCREEN_COLS), NOTICE_MIN_COLS) - 2;
    Notice n;
    int used = 0; // the current line's characters, its leading blank aside
    for (int k = 0; k < count; ++k) {
        const char* const w = words[k];
        const int len = static_cast<int>(std::strlen(w));
        if (used > 0 && used + 1 + len > width) {
            std::strcat(n.lines[n.count++], " ");
            used = 0;
        }
        // The line's leading blank, or the blank between two words.
        std::strcat(n.lines[n.count], " ");
        std::strcat(n.lines[n.count], w);
        used += (used == 0 ? 0 : 1) + len;
    }
    std::strcat(n.lines[n.count++], " ");
    return n;
}

Layout layout_for(ScreenSize size, const char* screen) {
    size = known(size);
    const int rows = std::min(size.rows, MAX_SCREEN_ROWS);
    Layout l;
    l.cols = std::min(size.cols, pc::SCREEN_COLS);
    if (size.cols >= pc::SCREEN_COLS && size.rows == pc::SCREEN_ROWS - 1) {
        l.first = 1;
        l.rows = pc::SCREEN_ROWS - 1;
    } else if (size.cols >= pc::SCREEN_COLS && size.rows >= pc::SCREEN_ROWS) {
        l.rows = pc::SCREEN_ROWS;
    } else {
        l.notice_rows = std::min(notice_for(size, screen).count, rows);
        l.notice_row = rows - l.notice_rows;
        l.rows = std::min(l.notice_row, pc::SCREEN_ROWS);
    }
    return l;
}

} // namespace hosts
