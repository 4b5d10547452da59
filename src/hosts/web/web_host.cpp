// The page's PC host: the shown page to the document (changed rows only, the
// cursor in its shape), keys from the page's queue, waits that hand control
// back to the browser. The document side is page.js; this file calls it
// through the functions below and owns the copy of the page last drawn.
#include <quorvandine/web_host.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <emscripten.h>

#include "browser_keys.h"
#include "colours.h"
#include <quorvandine/cp437.h>
#include <quorvandine/host.h>
#include <quorvandine/machine.h>

// clang-format off
EM_JS(void, page_set_glyph, (int code, int unicode), { Module.page.setGlyph(code, unicode); });
EM_JS(void, page_set_style, (int attr, int fg, int bg, int flags), {
    Module.page.setStyle(attr, fg, bg, flags);
});
EM_JS(void, page_draw_row, (int row, const std::uint8_t* cells), {
    Module.page.drawRow(row, HEAPU8.subarray(cells, cells + 160));
});
EM_JS(void, page_place_cursor, (int col, int row, int start, int end, int lines), {
    Module.page.placeCursor(col, row, start, end, lines);
});
EM_JS(int, page_key_waiting, (), { return Module.page.keys.length > 0; });
EM_JS(int, page_take_key, (), { return Module.page.keys.shift(); });
EM_JS(void, page_bell, (), { Module.page.bell(); });
EM_JS(void, page_end, (int status), { Module.page.end(status); });
// Resolves when a key comes, or after `ms` (never, when below 0).
EM_ASYNC_JS(void, page_wait, (int ms), { await Module.page.wait(ms); });
// clang-format on

namespace {

using colours::CellStyle;
using colours::ColourMode;
using colours::style_for;

// How long an idle call waits when no key comes: the program polls again
// after it, so it only bounds how late anything but a key is noticed.
constexpr int IDLE_MS = 500;

enum StyleFlags { UNDERLINE = 1, BLINK = 2, INVISIBLE = 4 };

class WebHost final : public pc::Host {
  public:
    void present() override;
    bool key_waiting() override { return page_key_waiting() != 0; }
    // The page is drawn here, when the program is about to wait: the BIOS
    // never draws.
    std::uint16_t read_key() override {
        while (page_key_waiting() == 0) {
            present();
            page_wait(-1);
        }
        return static_cast<std::uint16_t>(page_take_key());
    }
    void idle(int) override {
        if (page_key_waiting() != 0) return;
        present();
        page_wait(IDLE_MS);
    }
    void bell() override { page_bell(); }
    // A page has no shell to lend the screen to; spawnv fails before this.
    void before_child() override {}
    void after_child() override {}

  private:
    void send_styles(ColourMode mode);

    std::array<std::uint8_t, pc::PAGE_BYTES> drawn_{};
    unsigned long shown_ = 0;
    bool force_ = true;
    int mode_ = -1;
};

// The attribute's look as the terminal host gives it, in the sixteen PC
// colours: mode 7 as a monochrome adapter shows it, else colour.
void WebHost::send_styles(ColourMode mode) {
    for (int attr = 0; attr < 256; ++attr) {
        const CellStyle s = style_for(static_cast<std::uint8_t>(attr), mode);
        int fg = s.fg, bg = s.bg;
        if (mode == ColourMode::MonoAdapter) {
            fg = s.bold ? 15 : 7;
            bg = 0;
        }
        if (s.reverse) {
            const int t = fg;
            fg = bg;
            bg = t & 7;
        }
        const int flags =
            (s.underline ? UNDERLINE : 0) | (s.blink ? BLINK : 0) | (s.invisible ? INVISIBLE : 0);
        page_set_style(attr, fg, bg, flags);
    }
}

void WebHost::present() {
    if (!force_ && shown_ == pc::change_count()) return;
    if (pc::video_mode() != mode_) {
        mode_ = pc::video_mode();
        send_styles(mode_ == 7 ? ColourMode::MonoAdapter : ColourMode::Colour16);
        force_ = true;
    }
    const std::uint8_t* page = pc::shown_page();
    for (int r = 0; r < pc::SCREEN_ROWS; ++r) {
        const unsigned at = pc::cell_offset(0, r);
        bool same = !force_;
        for (unsigned k = at; same && k < at + pc::SCREEN_COLS * 2; ++k)
            same = page[k] == drawn_[k];
        if (same) continue;
        page_draw_row(r, page + at);
        for (unsigned k = at; k < at + pc::SCREEN_COLS * 2; ++k)
            drawn_[k] = page[k];
    }
    const pc::Cursor& cur = pc::cursor();
    // Lines 0 (hidden) or the character cell's scan lines, 8 in colour, 14 in mode 7.
    const bool shown = !cur.hidden() && cur.x < pc::SCREEN_COLS && cur.y < pc::SCREEN_ROWS;
    page_place_cursor(cur.x, cur.y, cur.start & 0x1F, cur.end & 0x1F,
                      !shown       ? 0
                      : mode_ == 7 ? 14
                                   : 8);
    force_ = false;
    shown_ = pc::change_count();
}

WebHost* the_host = nullptr;

} // namespace

// The page's calls into the program: a key event to its key word (0 when the
// program does not take it), and the last page drawn at an end.
extern "C" {

// The event's code and key, written by the page as UTF-8 with a null.
EMSCRIPTEN_KEEPALIVE char* web_key_text(int which) {
    static char text[2][64];
    return text[which & 1];
}

EMSCRIPTEN_KEEPALIVE int web_key_word(int mods) {
    browser::Modifiers m;
    m.shift = (mods & 1) != 0;
    m.ctrl = (mods & 2) != 0;
    m.alt = (mods & 4) != 0;
    m.meta = (mods & 8) != 0;
    return browser::key_word(web_key_text(0), web_key_text(1), m);
}

EMSCRIPTEN_KEEPALIVE void web_present() {
    if (the_host != nullptr) the_host->present();
}

} // extern "C"

namespace web {

void attach() {
    static WebHost host;
    for (int code = 0; code < 256; ++code)
        page_set_glyph(code,
                       static_cast<int>(pc::cp437_to_unicode(static_cast<std::uint8_t>(code))));
    the_host = &host;
    pc::set_host(&host);
}

void finish(int status) {
    std::exit(status);
}

} // namespace web
