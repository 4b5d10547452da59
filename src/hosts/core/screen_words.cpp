// What a listener is told (contract in screen_words.h). Reads the page's
// cells, the cursor and the recorded box names; keeps the windows told of,
// the last listing page and the last box.
#include <quorvandine/screen_words.h>

#include <cstdio>
#include <cstring>

#include <quorvandine/cp437.h>
#include <quorvandine/looks.h>
#include <quorvandine/machine.h>

namespace hosts {
namespace {

constexpr int COLS = pc::SCREEN_COLS, ROWS = pc::SCREEN_ROWS;

// A text being written into a buffer of `size` bytes, cut where it is full
// (always ended by a null).
class Text {
  public:
    Text(char* buf, int size) : buf_(buf), size_(size) { buf_[0] = 0; }
    Text& add(char ch) {
        if (len_ + 1 < size_) {
            buf_[len_++] = ch;
            buf_[len_] = 0;
        }
        return *this;
    }
    Text& add(const char* text) {
        while (*text != 0)
            add(*text++);
        return *this;
    }
    Text& add(int n) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%d", n);
        return add(digits);
    }
    int length() const { return len_; }
    char last() const { return len_ > 0 ? buf_[len_ - 1] : 0; }
    void drop_last() {
        if (len_ > 0) buf_[--len_] = 0;
    }
    const char* str() const { return buf_; }

  private:
    char* buf_;
    int size_;
    int len_ = 0;
};

// The page as the screen shows it, one byte a cell: invisible cells blank.
using Screen = char[ROWS][COLS];

void shown_screen(const std::uint8_t* cells, bool mono, Screen& text) {
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c < COLS; ++c) {
            const std::uint8_t* cell = cells + pc::cell_offset(c, r);
            text[r][c] = look_for(cell[1], mono).invisible ? ' ' : static_cast<char>(cell[0]);
        }
}

bool in(const char* set, char ch) {
    return ch != 0 && std::strchr(set, ch) != nullptr;
}
// The frame's corners and sides in the PC's characters: single, double and
// the two mixed styles.
const char TL[] = "\xDA\xC9\xD5\xD6", TR[] = "\xBF\xBB\xB8\xB7", BL[] = "\xC0\xC8\xD4\xD3",
           BR[] = "\xD9\xBC\xBE\xBD", SIDE[] = "\xB3\xBA";

// The line-drawing and block characters (U+2500..U+259F).
bool drawing(char ch) {
    const auto b = static_cast<unsigned char>(ch);
    return b >= 0xB0 && b <= 0xDF;
}
bool word_char(char ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
           ch == '_';
}

// A single word character standing alone at s[i] of n.
bool alone(const char* s, int n, int i) {
    return word_char(s[i]) && (i == 0 || !word_char(s[i - 1])) &&
           (i + 1 == n || !word_char(s[i + 1]));
}

void add_utf8(Text& out, char ch) {
    const std::uint32_t u = pc::cp437_to_unicode(static_cast<std::uint8_t>(ch));
    if (u < 0x80) {
        out.add(static_cast<char>(u));
    } else if (u < 0x800) {
        out.add(static_cast<char>(0xC0 | (u >> 6))).add(static_cast<char>(0x80 | (u & 0x3F)));
    } else {
        out.add(static_cast<char>(0xE0 | (u >> 12)))
            .add(static_cast<char>(0x80 | ((u >> 6) & 0x3F)))
            .add(static_cast<char>(0x80 | (u & 0x3F)));
    }
}

// Cells [from, to) of a row as words, into `out` (UTF-8): drawing
// characters as blanks; a title set out letter by letter ("Q U O R ...",
// four letters or more, each a word of its own) as its word; dot leaders
// (four dots or more) dropped; a run of "_" at a word's start "blank" and
// elsewhere a blank; blanks run together and trimmed.
void plain(const char* row, int from, int to, Text& out) {
    char s[COLS];
    const int n = to - from;
    for (int i = 0; i < n; ++i)
        s[i] = drawing(row[from + i]) ? ' ' : row[from + i];
    const int start = out.length();
    bool blank = true; // a blank is due before the next word
    auto word_char_out = [&](char ch) {
        if (blank && out.length() > start) out.add(' ');
        blank = false;
        add_utf8(out, ch);
    };
    for (int i = 0; i < n;) {
        int j = i, letters = 1;
        if (alone(s, n, i))
            while (j + 2 < n && s[j + 1] == ' ' && alone(s, n, j + 2)) {
                j += 2;
                ++letters;
            }
        if (letters >= 4) {
            for (int k = i; k <= j; k += 2)
                word_char_out(s[k]);
            i = j + 1;
            continue;
        }
        if (s[i] == '.' || s[i] == '_') {
            j = i;
            while (j < n && s[j] == s[i])
                ++j;
            if (s[i] == '_' && blank) {
                word_char_out('b');
                out.add("lank");
                blank = true;
            } else if (s[i] == '_' || j - i >= 4) {
                blank = true;
            } else {
                for (int k = i; k < j; ++k)
                    word_char_out('.');
            }
            i = j;
            continue;
        }
        if (s[i] == ' ' || s[i] == 0 || s[i] == '\t')
            blank = true;
        else
            word_char_out(s[i]);
        ++i;
    }
}

struct Framed {
    int top, left, bottom, right;
};

// Framed rectangles: a top-left corner, a top-right one on its row, the
// left side down to a bottom-left corner, and a bottom-right one under the
// top-right.
int framed(const Screen& text, Framed* found, int most) {
    int count = 0;
    for (int top = 0; top < ROWS; ++top)
        for (int left = 0; left < COLS; ++left) {
            if (!in(TL, text[top][left])) continue;
            int right = left + 1;
            while (right < COLS && !in(TR, text[top][right]))
                ++right;
            int bottom = top + 1;
            while (bottom < ROWS && in(SIDE, text[bottom][left]))
                ++bottom;
            if (right >= COLS || bottom >= ROWS) continue;
            if (!in(BL, text[bottom][left]) || !in(BR, text[bottom][right])) continue;
            if (count < most) found[count++] = Framed{top, left, bottom, right};
        }
    return count;
}

// A window's text: its title, then its lines as sentences (a line that
// ends none and a next one that goes on in small letters are one).
void window_text(const Screen& text, const Framed& w, Text& out) {
    char line[ROW_WORDS_CHARS];
    Text title(line, sizeof line);
    plain(text[w.top], w.left + 1, w.right, title);
    if (title.length() > 0) out.add(line).add(": ");
    const int start = out.length();
    char last = 0;
    for (int k = w.top + 1; k < w.bottom; ++k) {
        Text l(line, sizeof line);
        plain(text[k], w.left + 1, w.right, l);
        if (l.length() == 0) continue;
        if (out.length() > start) {
            if (!in(".;:!?", last) && !(line[0] >= 'a' && line[0] <= 'z')) out.add('.');
            out.add(' ');
        }
        out.add(line);
        last = l.last();
    }
}

// A page without windows, said as its lines, or as their count and the
// first and last; its prompt (the last line, "Press ...") after them. A
// prompt that offers no next page ends the listing.
void page_text(const Screen& text, Text& out) {
    char lines[ROWS][ROW_WORDS_CHARS];
    int n = 0;
    for (int r = 0; r < ROWS; ++r) {
        Text l(lines[n], ROW_WORDS_CHARS);
        plain(text[r], 0, COLS, l);
        if (l.length() > 0) ++n;
    }
    if (n == 0) return;
    const char* prompt = nullptr;
    if (std::strncmp(lines[n - 1], "Press", 5) == 0 && !word_char(lines[n - 1][5]))
        prompt = lines[--n];
    if (n > 5) {
        out.add(n).add(" lines, from ").add(lines[0]).add(" to ").add(lines[n - 1]).add('.');
    } else {
        for (int k = 0; k < n; ++k)
            out.add(k > 0 ? ". " : "").add(lines[k]);
        if (n > 0) out.add('.');
    }
    if (prompt != nullptr) {
        if (out.length() > 0) out.add(' ');
        out.add(prompt).add(std::strstr(prompt, "continue") != nullptr ? "."
                                                                       : ". End of the listing.");
    }
}

bool same(int t1, int l1, int b1, int r1, int t2, int l2, int b2, int r2) {
    return t1 == t2 && l1 == l2 && b1 == b2 && r1 == r2;
}
template <class A, class B> bool overlap(const A& a, const B& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// The box the cursor is in, of the boxes recorded inside `top`; false when none.
bool box_at(const Screen& text, int top, int left, int bottom, int right, int col, int row,
            BoxWords& box) {
    for (int i = pc::named_box_count() - 1; i >= 0; --i) {
        const pc::NamedBox& b = pc::named_box(i);
        const int at = col - b.col;
        if (b.row != row || at < 0 || at > b.width) continue;
        if (b.row <= top || b.row >= bottom || b.col <= left || b.col + b.width > right) continue;
        const char* cells = text[row] + b.col;
        int first = 0, last = b.width; // what it holds: its blanks and "_" trimmed off
        while (first < last && (cells[first] == ' ' || cells[first] == '_'))
            ++first;
        while (last > first && (cells[last - 1] == ' ' || cells[last - 1] == '_'))
            --last;
        Text holds(box.holds, sizeof box.holds);
        for (int c = first; c < last; ++c)
            if (cells[c] != '_') add_utf8(holds, cells[c]);
        int filled = b.width;
        while (filled > 0 && cells[filled - 1] == '_')
            --filled;
        Text value(box.value, sizeof box.value);
        for (int c = 0; c < (filled > at ? filled : at); ++c)
            add_utf8(value, cells[c] == '_' ? ' ' : cells[c]);
        Text(box.key, sizeof box.key).add(b.label).add('@').add(b.col).add(',').add(b.row);
        Text(box.name, sizeof box.name).add(b.label);
        Text(box.text, sizeof box.text)
            .add(b.label)
            .add(holds.length() == 0 ? ", empty" : ", holds ")
            .add(box.holds);
        box.caret = at;
        return true;
    }
    return false;
}

} // namespace

void row_words(const std::uint8_t* cells, bool mono, int row, char* out, int size, int from,
               int to) {
    char text[COLS];
    for (int c = 0; c < COLS; ++c) {
        const std::uint8_t* cell = cells + pc::cell_offset(c, row);
        text[c] = look_for(cell[1], mono).invisible ? ' ' : static_cast<char>(cell[0]);
    }
    Text words(out, size);
    plain(text, from, to, words);
}

void ScreenWords::read(const std::uint8_t* cells, bool mono, int col, int row, bool cursor_shown,
                       Words& out) {
    static Screen text;
    shown_screen(cells, mono, text);
    out.said_count = 0;
    out.has_box = out.new_box = false;
    int used = 0;
    // Each new text after the last, in out.chars.
    auto say = [&](auto write) {
        if (out.said_count == WORDS_TEXTS || used + 1 >= WORDS_CHARS) return;
        Text t(out.chars + used, WORDS_CHARS - used);
        write(t);
        if (t.length() == 0) return;
        out.said[out.said_count++] = t.str();
        used += t.length() + 1;
    };
    ++drawings_;

    // Windows: those on the screen now; new ones are said. One covered by a
    // newer window counts as still there, so that it is not said again when
    // that window goes.
    Framed now[MAX_WINDOWS];
    const int count = framed(text, now, MAX_WINDOWS);
    Window seen[MAX_WINDOWS];
    for (int i = 0; i < count; ++i) {
        const Framed& f = now[i];
        seen[i] = Window{f.top, f.left, f.bottom, f.right, drawings_};
        bool old = false;
        for (int k = 0; k < known_count_ && !old; ++k) {
            const Window& w = known_[k];
            if (same(w.top, w.left, w.bottom, w.right, f.top, f.left, f.bottom, f.right)) {
                seen[i].since = w.since;
                old = true;
            }
        }
        if (!old) {
            say([&](Text& t) { window_text(text, f, t); });
            last_box_[0] = 0;
        }
    }
    Window kept[MAX_WINDOWS];
    int kept_count = 0;
    for (int i = 0; i < count; ++i)
        kept[kept_count++] = seen[i];
    for (int k = 0; k < known_count_; ++k) {
        const Window& old = known_[k];
        bool there = false, covered = false;
        for (int i = 0; i < count; ++i) {
            const Window& w = seen[i];
            there = there || same(w.top, w.left, w.bottom, w.right, old.top, old.left, old.bottom,
                                  old.right);
            covered = covered || (w.since > old.since && overlap(w, old));
        }
        if (!there && covered && kept_count < MAX_WINDOWS) kept[kept_count++] = old;
    }
    for (int k = 0; k < kept_count; ++k)
        known_[k] = kept[k];
    known_count_ = kept_count;

    // A screen without windows is a page of the listing.
    if (count == 0) {
        static char page[WORDS_CHARS];
        Text p(page, sizeof page);
        page_text(text, p);
        if (std::strcmp(page, last_page_) != 0) say([&](Text& t) { t.add(page); });
        std::memcpy(last_page_, page, sizeof page);
        last_box_[0] = 0;
    } else {
        last_page_[0] = 0;
    }

    // The box the cursor is in, in the newest window.
    const Window* top = nullptr;
    for (int i = 0; i < count; ++i)
        if (top == nullptr || seen[i].since > top->since) top = &seen[i];
    if (cursor_shown && top != nullptr)
        out.has_box = box_at(text, top->top, top->left, top->bottom, top->right, col, row, out.box);
    out.new_box = out.has_box && std::strcmp(out.box.key, last_box_) != 0;
    if (out.has_box)
        std::memcpy(last_box_, out.box.key, sizeof last_box_);
    else
        last_box_[0] = 0;
}

} // namespace hosts
