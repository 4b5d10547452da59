// What a screen reader is told about the screen, the same on every host
// (the page's live region, the terminal's screen-reader mode): read only
// from what the program shows (the page's cells, the cursor) and the names
// it gave its boxes (box_names.h), never from a copy of its texts.
//
// A window is a framed rectangle (its title the words in its top edge; one
// covered by a newer window still counts, so it is not said again when that
// one goes); a screen without a window is a page of the listing (up to 5
// lines in full, from 6 on their count and the first and last; the prompt
// after them; a prompt without "continue" adds "End of the listing."); the
// box the cursor is in, in the newest window, by its recorded name and what
// it holds. Frame and block characters are left out, dot leaders dropped,
// an empty box run read as "blank", a title set out letter by letter read as
// its word. Fixed buffers only (the page's size counts every byte of code):
// texts that do not fit are cut.
#pragma once

#include <cstdint>

#include <quorvandine/box_names.h>

namespace hosts {

constexpr int WORDS_TEXTS = 8;    // new texts one drawing gives, at most
constexpr int WORDS_CHARS = 4096; // their characters, UTF-8, nulls included
constexpr int BOX_TEXT_CHARS = 192;
constexpr int ROW_WORDS_CHARS = 256;

// The box the cursor is in: its name ("Solve, box a"), that with what it
// holds as one text ("Solve, box a, empty", "Solve, box a, holds 12"), what
// it holds alone, what it holds as a text field would hold it (its cells up
// to the last one filled or the cursor's, an empty one as a blank), and the
// cursor's place in that (0 on its first cell, up to its width after it).
// The same box gives the same key.
struct BoxWords {
    char key[pc::BOX_LABEL_CHARS + 16] = {};
    char name[pc::BOX_LABEL_CHARS] = {};
    char text[BOX_TEXT_CHARS] = {};
    char holds[BOX_TEXT_CHARS] = {};
    char value[BOX_TEXT_CHARS] = {};
    int caret = 0;
};

// What one drawing gives a listener: the new texts, in order, and the box
// the cursor is in (has_box false outside the named boxes, or when the
// cursor is hidden); new_box when it is not the box of the last drawing.
struct Words {
    int said_count = 0;
    const char* said[WORDS_TEXTS] = {}; // into chars
    char chars[WORDS_CHARS] = {};
    bool has_box = false;
    bool new_box = false;
    BoxWords box;
};

// One listener's memory of the screen: the windows it was told of, the last
// page of the listing, the last box.
class ScreenWords {
  public:
    // After a drawing: `cells` the 80 x 25 page (character, attribute, as
    // video memory holds it), `mono` for mode 7's attributes, the cursor's
    // cell and whether it shows. `out` is filled afresh.
    void read(const std::uint8_t* cells, bool mono, int col, int row, bool cursor_shown,
              Words& out);

  private:
    struct Window {
        int top = 0, left = 0, bottom = 0, right = 0;
        long since = 0;
    };
    static constexpr int MAX_WINDOWS = 32;
    Window known_[MAX_WINDOWS];
    int known_count_ = 0;
    long drawings_ = 0;
    char last_page_[WORDS_CHARS] = {};
    char last_box_[sizeof BoxWords::key] = {};
};

// A row (columns [from, to)) as words, in UTF-8, into `out` of `size`
// bytes; empty for a blank one. The page's reading block shows each row so.
void row_words(const std::uint8_t* cells, bool mono, int row, char* out, int size, int from = 0,
               int to = 80);

} // namespace hosts
