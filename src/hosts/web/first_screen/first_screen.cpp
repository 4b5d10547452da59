// The page's host as the page's build runs it: the program's first screen,
// as the page would first draw it. The program, built a second time with
// this host in place of the page's (quorvandine_add_page does that), runs in
// node on the headless host until it asks for its first key; the screen it
// shows then goes out on standard output as JSON for assemble.mjs, which
// draws it into the page so that the first frame shows it before the
// WebAssembly has started.
//   {"cursor":[col,row,start,end,lines],   lines 0: hidden
//    "rows":[[[unicode,attr,fg,bg,flags],...80],...25]}
// fg, bg and flags as page.js's setStyle takes them for the attribute.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "../page_style.h"
#include <quorvandine/cp437.h>
#include <quorvandine/headless_host.h>
#include <quorvandine/looks.h>
#include <quorvandine/machine.h>
#include <quorvandine/web_host.h>

namespace {

std::string screen_json(const headless::HeadlessHost& host) {
    const bool mono = pc::video_mode() == 7;
    const pc::Cursor& cur = pc::cursor();
    const bool shown = !cur.hidden() && cur.x < pc::SCREEN_COLS && cur.y < pc::SCREEN_ROWS;
    std::string json = "{\"cursor\":[" + std::to_string(cur.x) + "," + std::to_string(cur.y) + "," +
                       std::to_string(cur.start & 0x1F) + "," + std::to_string(cur.end & 0x1F) +
                       "," + std::to_string(shown ? (mono ? 14 : 8) : 0) + "],\n\"rows\":[";
    for (int r = 0; r < pc::SCREEN_ROWS; ++r) {
        json += r == 0 ? "[" : ",\n[";
        for (int c = 0; c < pc::SCREEN_COLS; ++c) {
            const std::uint8_t attr = host.attr(c, r);
            const web::PageStyle s = web::page_style(hosts::look_for(attr, mono));
            json += (c == 0 ? "[" : ",[") +
                    std::to_string(static_cast<unsigned>(pc::cp437_to_unicode(host.ch(c, r)))) +
                    "," + std::to_string(attr) + "," + std::to_string(s.fg) + "," +
                    std::to_string(s.bg) + "," + std::to_string(s.flags) + "]";
        }
        json += "]";
    }
    return json + "]}\n";
}

bool shown_first_screen = false;

// An end before the first key leaves the page nothing to show first.
void ended_without_a_key() {
    if (shown_first_screen) return;
    std::fputs("first screen: the program ended without asking for a key\n", stderr);
    std::_Exit(1);
}

} // namespace

namespace web {

hosts::AttachResult try_attach(const char*) {
    if (hosts::attached()) return hosts::already_attached();
    static headless::HeadlessHost host;
    // At the first key the program asks for: what the page shows while it
    // waits for it. The run ends there: this build has no exceptions to
    // unwind the program with.
    host.check([] {
        std::fputs(screen_json(host).c_str(), stdout);
        std::fflush(stdout);
        shown_first_screen = true;
        std::exit(0);
    });
    // After the host, so that it runs before the host's own end (which
    // would report the check it never reached).
    std::atexit(ended_without_a_key);
    return {};
}

void attach(const char* program) {
    if (const hosts::AttachResult r = try_attach(program); !r) hosts::refuse(program, r);
}

void finish(int status) {
    std::exit(status);
}

} // namespace web
