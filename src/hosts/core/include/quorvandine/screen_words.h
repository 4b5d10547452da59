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
// its word.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hosts {

// The box the cursor is in: its name ("Solve, box a"), that with what it
// holds as one text ("Solve, box a, empty", "Solve, box a, holds 12"), what
// it holds alone, what it holds as a text field would hold it (its cells up
// to the last one filled or the cursor's, an empty one as a blank), and the
// cursor's place in that (0 on its first cell, up to its width after it).
struct BoxWords {
    std::string key; // the same box gives the same key
    std::string name;
    std::string text;
    std::string holds;
    std::string value;
    int caret = 0;
};

// What one drawing gives a listener: the new texts, in order, and the box
// the cursor is in (has_box false outside the named boxes, or when the
// cursor is hidden). `new_box` is true when the box is not the one of the
// last drawing.
struct Words {
    std::vector<std::string> said;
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
    // cell and whether it shows.
    Words read(const std::uint8_t* cells, bool mono, int col, int row, bool cursor_shown);

  private:
    struct Window {
        int top = 0, left = 0, bottom = 0, right = 0;
        long since = 0;
    };
    std::vector<Window> known_;
    long drawings_ = 0;
    std::string last_page_;
    std::string last_box_;
};

// Columns [from, to) of a row as words (see above), in UTF-8; empty for a
// blank one. The page's reading block shows each row so.
std::string row_words(const std::uint8_t* cells, bool mono, int row, int from = 0, int to = 80);

} // namespace hosts
