// The program's first screen, as the page's host would first draw it: the
// program runs on the headless host until it asks for its first key, and the
// screen it shows then goes out as JSON for the page's build (assemble.mjs),
// which draws it into the page so that the first frame shows it before the
// WebAssembly has started. Run in node at build time.
//   {"cursor":[col,row,start,end,lines],   lines 0: hidden
//    "rows":[[[unicode,attr,fg,bg,flags],...80],...25]}
// fg, bg and flags as page.js's setStyle takes them for the attribute.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "../page_style.h"
#include "quorvandine.h"
#include <quorvandine/cp437.h>
#include <quorvandine/headless_host.h>
#include <quorvandine/looks.h>
#include <quorvandine/machine.h>

int main() {
    headless::HeadlessHost host;
    // At the first key the program asks for: what the page shows while it
    // waits for it. The tool ends there: the page's build has no exceptions to
    // unwind the program with.
    host.check([&] {
        std::string json;
        const bool mono = pc::video_mode() == 7;
        const pc::Cursor& cur = pc::cursor();
        const bool shown = !cur.hidden() && cur.x < pc::SCREEN_COLS && cur.y < pc::SCREEN_ROWS;
        json = "{\"cursor\":[" + std::to_string(cur.x) + "," + std::to_string(cur.y) + "," +
               std::to_string(cur.start & 0x1F) + "," + std::to_string(cur.end & 0x1F) + "," +
               std::to_string(shown ? (mono ? 14 : 8) : 0) + "],\n\"rows\":[";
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
        json += "]}\n";
        std::fputs(json.c_str(), stdout);
        std::fflush(stdout);
        std::exit(0);
    });
    host.run(run_program);
    std::fprintf(stderr, "first_screen: the program ended without asking for a key\n");
    return 1;
}
