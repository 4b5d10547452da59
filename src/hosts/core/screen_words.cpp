// What a listener is told (contract in screen_words.h). Reads the page's
// cells, the cursor and the recorded box names; keeps the windows told of,
// the last listing page and the last box.
#include <quorvandine/screen_words.h>

#include <algorithm>
#include <cstring>

#include <quorvandine/box_names.h>
#include <quorvandine/cp437.h>
#include <quorvandine/looks.h>
#include <quorvandine/machine.h>

namespace hosts {
namespace {

constexpr int COLS = pc::SCREEN_COLS, ROWS = pc::SCREEN_ROWS;

// The row as the screen shows it, one byte a cell: invisible cells blank.
using Row = std::string;

Row shown_row(const std::uint8_t* cells, bool mono, int row) {
    Row text(COLS, ' ');
    for (int c = 0; c < COLS; ++c) {
        const std::uint8_t* cell = cells + pc::cell_offset(c, row);
        text[static_cast<std::size_t>(c)] =
            look_for(cell[1], mono).invisible ? ' ' : static_cast<char>(cell[0]);
    }
    return text;
}

bool is(const char* set, char ch) {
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
bool blank(char ch) {
    return ch == ' ' || ch == '\t' || ch == 0;
}

// A title set out letter by letter ("Q U O R ...", four letters or more,
// each a word of its own) as its word.
std::string join_spaced_letters(const std::string& s) {
    std::string out;
    const std::size_t n = s.size();
    auto alone = [&](std::size_t i) {
        return word_char(s[i]) && (i == 0 || !word_char(s[i - 1])) &&
               (i + 1 == n || !word_char(s[i + 1]));
    };
    for (std::size_t i = 0; i < n;) {
        std::size_t j = i, letters = 1;
        if (alone(i))
            while (j + 2 < n && s[j + 1] == ' ' && alone(j + 2)) {
                j += 2;
                ++letters;
            }
        if (alone(i) && letters >= 4) {
            for (std::size_t k = i; k <= j; k += 2)
                out += s[k];
            i = j + 1;
        } else {
            out += s[i++];
        }
    }
    return out;
}

// Drawing characters as blanks, the letter-spaced word joined, dot leaders
// dropped, a run of "_" at a word's start "blank" and elsewhere a blank,
// blanks run together and trimmed; still the PC's characters.
std::string plain_bytes(std::string s) {
    for (char& ch : s)
        if (drawing(ch)) ch = ' ';
    s = join_spaced_letters(s);
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        if (s[i] == '.') {
            std::size_t j = i;
            while (j < s.size() && s[j] == '.')
                ++j;
            out += j - i >= 4 ? std::string(" ") : s.substr(i, j - i);
            i = j;
        } else if (s[i] == '_') {
            std::size_t j = i;
            while (j < s.size() && s[j] == '_')
                ++j;
            const bool starts_word = out.empty() || blank(out.back());
            out += starts_word ? " blank " : " ";
            i = j;
        } else {
            out += s[i++];
        }
    }
    std::string words;
    for (char ch : out) {
        if (blank(ch)) {
            if (!words.empty() && words.back() != ' ') words += ' ';
        } else {
            words += ch;
        }
    }
    if (!words.empty() && words.back() == ' ') words.pop_back();
    return words;
}

std::string utf8(const std::string& bytes) {
    std::string out;
    for (char ch : bytes) {
        const std::uint32_t u = pc::cp437_to_unicode(static_cast<std::uint8_t>(ch));
        if (u < 0x80) {
            out += static_cast<char>(u);
        } else if (u < 0x800) {
            out += static_cast<char>(0xC0 | (u >> 6));
            out += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (u >> 12));
            out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return out;
}

std::string plain(const Row& row, int from, int to) {
    return utf8(plain_bytes(row.substr(static_cast<std::size_t>(from),
                                       static_cast<std::size_t>(std::max(0, to - from)))));
}

// Lines as sentences: a line that ends none and a next one that goes on in
// small letters are one sentence.
std::string sentences(const std::vector<std::string>& lines) {
    std::string out;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::string& l = lines[k];
        if (k > 0) out += ' ';
        out += l;
        if (k + 1 == lines.size() || is(".;:!?", l.back())) continue;
        const char next = lines[k + 1][0];
        if (!(next >= 'a' && next <= 'z')) out += '.';
    }
    return out;
}

// A page without windows, said as its lines, or as their count and the
// first and last; its prompt (the last line, "Press ...") after them. A
// prompt that offers no next page ends the listing.
std::string page_text(std::vector<std::string> lines) {
    std::string prompt;
    if (!lines.empty() && lines.back().rfind("Press", 0) == 0 &&
        (lines.back().size() == 5 || !word_char(lines.back()[5]))) {
        prompt = lines.back();
        lines.pop_back();
    }
    std::string said;
    if (lines.size() > 5) {
        said = std::to_string(lines.size()) + " lines, from " + lines.front() + " to " +
               lines.back() + ".";
    } else {
        for (std::size_t k = 0; k < lines.size(); ++k)
            said += (k > 0 ? ". " : "") + lines[k];
        if (!lines.empty()) said += '.';
    }
    if (!prompt.empty()) {
        said += (said.empty() ? "" : " ") + prompt +
                (prompt.find("continue") != std::string::npos ? "." : ". End of the listing.");
    }
    return said;
}

struct Framed {
    int top, left, bottom, right;
    std::string title;
    std::vector<std::string> lines;
};

// Framed rectangles: a top-left corner, a top-right one on its row, the
// left side down to a bottom-left corner, and a bottom-right one under the
// top-right. The top side's words are the title.
std::vector<Framed> framed(const std::vector<Row>& text) {
    std::vector<Framed> found;
    for (int top = 0; top < ROWS; ++top) {
        const Row& t = text[static_cast<std::size_t>(top)];
        for (int left = 0; left < COLS; ++left) {
            if (!is(TL, t[static_cast<std::size_t>(left)])) continue;
            int right = left + 1;
            while (right < COLS && !is(TR, t[static_cast<std::size_t>(right)]))
                ++right;
            int bottom = top + 1;
            while (bottom < ROWS &&
                   is(SIDE, text[static_cast<std::size_t>(bottom)][static_cast<std::size_t>(left)]))
                ++bottom;
            if (right >= COLS || bottom >= ROWS) continue;
            const Row& b = text[static_cast<std::size_t>(bottom)];
            if (!is(BL, b[static_cast<std::size_t>(left)]) ||
                !is(BR, b[static_cast<std::size_t>(right)]))
                continue;
            Framed w{top, left, bottom, right, plain(t, left + 1, right), {}};
            for (int k = top + 1; k < bottom; ++k) {
                std::string line = plain(text[static_cast<std::size_t>(k)], left + 1, right);
                if (!line.empty()) w.lines.push_back(line);
            }
            found.push_back(w);
        }
    }
    return found;
}

template <class A, class B> bool same(const A& a, const B& b) {
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}
template <class A, class B> bool overlap(const A& a, const B& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

} // namespace

std::string row_words(const std::uint8_t* cells, bool mono, int row, int from, int to) {
    return plain(shown_row(cells, mono, row), from, to);
}

Words ScreenWords::read(const std::uint8_t* cells, bool mono, int col, int row, bool cursor_shown) {
    Words words;
    std::vector<Row> text;
    for (int r = 0; r < ROWS; ++r)
        text.push_back(shown_row(cells, mono, r));
    ++drawings_;

    // Windows: those on the screen now; new ones are said. One covered by a
    // newer window counts as still there, so that it is not said again when
    // that window goes.
    const std::vector<Framed> now = framed(text);
    std::vector<Window> seen;
    for (const Framed& f : now) {
        Window w{f.top, f.left, f.bottom, f.right, drawings_};
        const auto old =
            std::find_if(known_.begin(), known_.end(), [&](const Window& k) { return same(k, f); });
        if (old != known_.end()) {
            w.since = old->since;
        } else {
            const std::string said = (f.title.empty() ? "" : f.title + ": ") + sentences(f.lines);
            if (!said.empty()) words.said.push_back(said);
            last_box_.clear();
        }
        seen.push_back(w);
    }
    std::vector<Window> kept = seen;
    for (const Window& k : known_) {
        const bool there =
            std::any_of(seen.begin(), seen.end(), [&](const Window& w) { return same(w, k); });
        const bool covered = std::any_of(seen.begin(), seen.end(), [&](const Window& w) {
            return w.since > k.since && overlap(w, k);
        });
        if (!there && covered) kept.push_back(k);
    }
    known_ = kept;

    // A screen without windows is a page of the listing.
    if (now.empty()) {
        std::vector<std::string> lines;
        for (const Row& t : text) {
            std::string line = plain(t, 0, COLS);
            if (!line.empty()) lines.push_back(line);
        }
        const std::string said = lines.empty() ? "" : page_text(lines);
        if (said != last_page_ && !said.empty()) words.said.push_back(said);
        last_page_ = said;
        last_box_.clear();
    } else {
        last_page_.clear();
    }

    // The box the cursor is in, in the newest window.
    const Window* top = nullptr;
    for (const Window& w : seen)
        if (top == nullptr || w.since > top->since) top = &w;
    if (cursor_shown && top != nullptr) {
        for (int i = pc::named_box_count() - 1; i >= 0; --i) {
            const pc::NamedBox& b = pc::named_box(i);
            const int at = col - b.col;
            if (b.row != row || at < 0 || at > b.width) continue;
            if (b.row <= top->top || b.row >= top->bottom || b.col <= top->left ||
                b.col + b.width > top->right)
                continue;
            const std::string in_box = text[static_cast<std::size_t>(row)].substr(
                static_cast<std::size_t>(b.col), static_cast<std::size_t>(b.width));
            std::string holds;
            for (char ch : in_box)
                if (ch != '_') holds += ch;
            const std::size_t first = holds.find_first_not_of(' ');
            holds = first == std::string::npos ? "" : holds.substr(first);
            while (!holds.empty() && holds.back() == ' ')
                holds.pop_back();
            std::size_t filled = in_box.find_last_not_of('_');
            filled = filled == std::string::npos ? 0 : filled + 1;
            std::string value = in_box.substr(0, std::max(filled, static_cast<std::size_t>(at)));
            std::replace(value.begin(), value.end(), '_', ' ');
            BoxWords& box = words.box;
            words.has_box = true;
            box.key =
                std::string(b.label) + "@" + std::to_string(b.col) + "," + std::to_string(b.row);
            box.name = b.label;
            box.holds = utf8(holds);
            box.value = utf8(value);
            box.caret = at;
            box.text = box.name + ", " + (holds.empty() ? "empty" : "holds " + box.holds);
            break;
        }
    }
    words.new_box = words.has_box && words.box.key != last_box_;
    last_box_ = words.has_box ? words.box.key : "";
    return words;
}

} // namespace hosts
