// The screen-reader mode: the terminal shows what a screen reader is to say
// (the host core's words), not the page. A screen reader in a terminal
// speaks what the terminal changed, from the first changed character to the
// last, and new text only after some keys or where it ends at the cursor:
// a page drawn in place would be heard frames and all, and a line rewritten
// only where it differs. So each new text is a line of its own below the
// last, with the cursor after it; the box the cursor is in is one more line
// ("Solve, box a, holds 12"), rewritten in place as the box changes, with
// the cursor where the program's cursor is in it, so that typing, moving
// and deleting are heard as in a shell's line. Owns spoken_ and box_line_;
// calls the core's words and the PC's page and cursor.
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

} // namespace

void TerminalHost::speak() {
    const pc::Cursor& cur = pc::cursor();
    const hosts::Words w =
        words_.read(pc::shown_page(), pc::video_mode() == 7, cur.x, cur.y, !cur.hidden());
    std::string out;
    auto new_line = [&] {
        if (spoken_) out += "\r\n";
        spoken_ = true;
    };
    for (const std::string& text : w.said) {
        new_line();
        out += text;
    }
    if (w.has_box) {
        if (box_line_ && !w.new_box && w.said.empty())
            out += "\r";
        else
            new_line();
        // The line's rest cleared, so that a shorter text leaves nothing.
        out += w.box.text + "\x1b[K";
        if (!w.box.holds.empty()) {
            const int back = length(w.box.holds) - w.box.caret;
            out += std::string(static_cast<std::size_t>(back), '\b');
        }
    }
    box_line_ = w.has_box;
    if (out.empty()) return;
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
}

void TerminalHost::say_end() {
    const char end[] = "The program has ended.\r\n";
    if (spoken_) std::fputs("\r\n", stdout);
    std::fputs(end, stdout);
    std::fflush(stdout);
}

} // namespace terminal
