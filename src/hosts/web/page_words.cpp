// What the page's screen reader is told, from the host core's words (the
// terminal's screen-reader mode says the same): the page calls web_words
// after each drawing. One text a line, its kind first and its fields
// tab-separated: "S" a new text to say; "B" the box the cursor is in (its
// key, name, text, value, the caret's place, 1 when it is a new box); "R"
// each row as words, all 25 (an empty one for a blank row).
#include <cstdio>
#include <emscripten.h>

#include <quorvandine/machine.h>
#include <quorvandine/screen_words.h>

namespace {

constexpr int OUT_CHARS =
    hosts::WORDS_CHARS + 6 * hosts::BOX_TEXT_CHARS + pc::SCREEN_ROWS * (hosts::ROW_WORDS_CHARS + 3);
char out[OUT_CHARS];
int used = 0;

// A field of a line: no line break or tab of its own.
void add(const char* text) {
    for (; *text != 0 && used + 1 < OUT_CHARS; ++text)
        out[used++] = *text == '\n' || *text == '\t' ? ' ' : *text;
    out[used] = 0;
}
void mark(const char* kind_or_end) {
    for (; *kind_or_end != 0 && used + 1 < OUT_CHARS; ++kind_or_end)
        out[used++] = *kind_or_end;
    out[used] = 0;
}

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* web_words(int col, int row, int shown) {
    static hosts::ScreenWords reader;
    static hosts::Words w;
    const bool mono = pc::video_mode() == 7;
    reader.read(pc::shown_page(), mono, col, row, shown != 0, w);
    used = 0;
    out[0] = 0;
    for (int i = 0; i < w.said_count; ++i) {
        mark("S\t");
        add(w.said[i]);
        mark("\n");
    }
    if (w.has_box) {
        const hosts::BoxWords& b = w.box;
        char caret[16];
        std::snprintf(caret, sizeof caret, "%d", b.caret);
        const char* const fields[] = {"B", b.key, b.name, b.text, b.value, caret};
        for (const char* f : fields) {
            add(f);
            mark("\t");
        }
        mark(w.new_box ? "1\n" : "0\n");
    }
    for (int r = 0; r < pc::SCREEN_ROWS; ++r) {
        char words[hosts::ROW_WORDS_CHARS];
        hosts::row_words(pc::shown_page(), mono, r, words, sizeof words);
        mark("R\t");
        add(words);
        mark("\n");
    }
    return out;
}
