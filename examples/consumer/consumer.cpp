// A form of two fields in a titled, coloured window with a shadow, through
// the terminal host. Enter greets whoever was typed in a message window; Esc
// asks whether to quit.
#include <cstdio>

#include <quorvandine/allocation.h>
#include <quorvandine/console.h>
#include <quorvandine/dpwnd.h>
#include <quorvandine/terminal_host.h>
#include <quorvandine/wndutil.h>

int main() {
    terminal::attach("consumer");
    clrscr();
    static const char* prompts[] = {"Name", "Town", nullptr};
    static const char* masks[] = {"____________________", "____________________", nullptr};
    data_entry form;
    if (form.establish_fields(prompts, masks, 20, 8) != 0) {
        con_printf("\n\rError setting up data entry\n\r");
        return 1;
    }
    form.wnd_title(" Who are you? ");
    form.wnd_color(15, 1, 14);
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
            mem_delete(got[k]);
        mem_delete(got);
        errwind(greeting);
    }
}
