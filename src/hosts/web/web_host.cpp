// The page's PC host: the rows the core finds changed to the document, the
// cursor in its shape, keys from the page's queue, waits that hand control
// back to the browser. The document side is page.js; this file calls it
// through the functions below.
#include <quorvandine/web_host.h>

#include <cstdint>
#include <cstdlib>
#include <emscripten.h>

#include "browser_keys.h"
#include "page_style.h"
#include <quorvandine/attach.h>
#include <quorvandine/cp437.h>
#include <quorvandine/host_core.h>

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

// How long a wait lasts when no key comes: the program looks again after
// it, so it only bounds how late anything but a key is noticed.
constexpr int WAIT_MS = 500;

// The page's half of the host: rows to the document, keys from its queue,
// the waits that hand control back to the browser. The waits and what to
// draw when are the core's.
class WebHost final : public hosts::Adapter {
  public:
    hosts::Core& core() { return core_; }

    void read_input(hosts::KeyQueue& keys) override {
        while (page_key_waiting() != 0)
            keys.push(static_cast<std::uint16_t>(page_take_key()));
    }
    void wait_for_input(int ms) override { page_wait(ms); }
    // The page always shows the whole 80 x 25.
    hosts::ScreenSize screen_size() override { return {pc::SCREEN_ROWS, pc::SCREEN_COLS}; }
    void clear() override {}
    // The document draws a row whole (its spans and backgrounds), from the
    // row's cells the run comes with.
    void write(const hosts::Run& run) override {
        if (run.mono != mono_ || !styled_) send_styles(run.mono);
        page_draw_row(run.row, run.cells);
    }
    void place_cursor(const hosts::CursorPlace& c) override {
        page_place_cursor(c.col, c.row, c.start, c.end, c.visible ? c.lines : 0);
    }
    void bell() override { page_bell(); }
    // A page has no shell to lend the screen to; spawnv fails before it is asked.

  private:
    void send_styles(bool mono);

    hosts::Core core_{*this, WAIT_MS};
    bool mono_ = false, styled_ = false;
};

void WebHost::send_styles(bool mono) {
    for (int attr = 0; attr < 256; ++attr) {
        const web::PageStyle s =
            web::page_style(hosts::look_for(static_cast<std::uint8_t>(attr), mono));
        page_set_style(attr, s.fg, s.bg, s.flags);
    }
    mono_ = mono;
    styled_ = true;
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

// main's return, once the program has waited (page.js's watchEnd): the
// runtime took main's first wait for its return and drops the real one.
EMSCRIPTEN_KEEPALIVE void web_exit(int status) {
    std::exit(status);
}

EMSCRIPTEN_KEEPALIVE void web_present() {
    if (the_host != nullptr) the_host->core().present();
}

} // extern "C"

namespace web {

hosts::AttachResult try_attach(const char*) {
    if (hosts::attached()) return hosts::already_attached();
    static WebHost host;
    for (int code = 0; code < 256; ++code)
        page_set_glyph(code,
                       static_cast<int>(pc::cp437_to_unicode(static_cast<std::uint8_t>(code))));
    the_host = &host;
    return hosts::claim(host.core());
}

void attach(const char* program) {
    if (const hosts::AttachResult r = try_attach(program); !r) hosts::refuse(program, r);
}

void finish(int status) {
    std::exit(status);
}

} // namespace web
