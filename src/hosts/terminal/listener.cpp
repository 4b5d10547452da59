// The screen-reader mode: the terminal shows what a screen reader is to say
// (the host core's words), not the page. A screen reader in a terminal
// speaks what the terminal changed, from the first changed character to the
// last, whole lines where that spans lines, and new text only after some
// keys or where it ends at the cursor: a page drawn in place would be heard
// frames and all, and a line rewritten only where it differs. So each new
// text is a line of its own below the last, with the cursor after it; the
// box the cursor is in is one more line ("Solve, box a, holds 12"),
// rewritten in place as the box changes, with the cursor where the
// program's cursor is in it, so that typing, moving and deleting are heard
// as in a shell's line. The last row stays empty: a line written there
// would come after a line break that belongs to the line above, which would
// be read again with it. Owns spoken_, box_line_, line_row_ and end_row_;
// calls the core's words and the PC's page and cursor.
#include <algorithm>
#include <cstdio>
#include <string>

#include "host_state.h"

namespace terminal {
namespace {

// Characters, not bytes: the words are UTF-8.
int length(const std::string& text) {
    int n = 0;
    for (char ch : text)
        n += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
    return n;
}

std::string at(int row, int col) {
    return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H";
}

} // namespace

// `text` on the rows below the last line, the screen scrolled first where
// it would reach the last row.
void TerminalHost::new_line(std::string& out, const std::string& text) {
    const int rows = size_.rows > 2 ? size_.rows : 25, cols = size_.cols > 0 ? size_.cols : 80;
    const int needs = text.empty() ? 1 : (length(text) + cols - 1) / cols;
    int start = spoken_ ? end_row_ + 1 : 0;
    if (!spoken_) out += "\x1b[H\x1b[2J";
    spoken_ = true;
    const int over = start + needs - 1 - (rows - 2);
    if (over > 0) {
        // The scroll a change of its own: with the text, the line break
        // before the last row would be read with it.
        out += at(rows - 1, 0) + std::string(static_cast<std::size_t>(over), '\n');
        std::fwrite(out.data(), 1, out.size(), stdout);
        out.clear();
        wait_for_terminal(rows - 1, 0);
        start -= over;
    }
    if (start < 0) start = 0;
    out += at(start, 0) + text;
    line_row_ = start;
    end_row_ = start + needs - 1;
}

void TerminalHost::speak() {
    static hosts::Words w;
    const pc::Cursor& cur = pc::cursor();
    words_.read(pc::shown_page(), pc::video_mode() == 7, cur.x, cur.y, !cur.hidden(), w);
    std::string out;
    for (int i = 0; i < w.said_count; ++i)
        new_line(out, w.said[i]);
    if (w.has_box) {
        // The line's rest cleared, so that a shorter text leaves nothing.
        if (box_line_ && !w.new_box && w.said_count == 0)
            out += at(line_row_, 0) + w.box.text;
        else
            new_line(out, w.box.text);
        out += "\x1b[K";
        const int holds = length(w.box.holds);
        if (holds > 0)
            out += at(line_row_, length(w.box.text) - holds + std::min(w.box.caret, holds));
    }
    box_line_ = w.has_box;
    if (out.empty()) return;
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
}

void TerminalHost::say_end() {
    std::string out;
    new_line(out, "The program has ended.");
    out += "\r\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
}

} // namespace terminal
