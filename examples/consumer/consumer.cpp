// A form of two fields in a titled, coloured window with a shadow, through
// the terminal host. Enter greets whoever was typed in a message window; Esc
// asks whether to quit.
#include <cstdio>

#include "console.h"
#include "host.h"
#include <quorvandine/colours.h>
#include <quorvandine/console.h>
#include <quorvandine/dpwnd.h>
#include <quorvandine/terminal_host.h>
#include <quorvandine/wndutil.h>

namespace colour = quorvandine::colour;

int main() {
    terminal::attach(consumer_host().name);
    clrscr();
    static const char* prompts[] = {"Name", "Town", nullptr};
    static const char* masks[] = {"____________________", "____________________", nullptr};
    data_entry form;
    if (form.establish_fields(prompts, masks, 20, 8) != 0) fatal("no form");
    form.wnd_title(" Who are you? ");
    form.wnd_color(colour::attribute(colour::WHITE, colour::BLACK),
                   colour::attribute(colour::BLUE, colour::BLACK),
                   colour::attribute(colour::YELLOW, colour::BLACK));
    form.wnd_shadow();
    for (;;) {
        int n = 2;
        char** got = form.get(n);
        if (got == nullptr) {
            if (wants_to_quit() == 1) return 0;
            continue;
        }
        char greeting[80];
        std::snprintf(greeting, sizeof greeting, "Hello %s from %s", n > 0 ? got[0] : "nobody",
                      n > 1 ? got[1] : "nowhere");
        for (int k = 0; k < n; ++k)
            delete[] got[k];
        delete[] got;
        errwind(greeting);
    }
}
