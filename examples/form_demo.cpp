// A fill-in form of three fields whose masks begin and end with literal text
// and hold several input runs. Enter shows the strings handed over in an error
// window; Esc asks whether to quit, then asks for a farewell.
#include <cstdio>
#include <cstring>

#include <quorvandine/console.h>
#include <quorvandine/dpwnd.h>
#include <quorvandine/terminal_host.h>
#include <quorvandine/wndutil.h>

int main() {
    terminal::attach("form_demo");
    clrscr();
    // Row 0 is not shown on an 80 x 24 terminal: the text starts on row 1.
    pc::con_printf("\nForm demo: fill in the form, Enter shows what it handed over,\n"
                   "Esc asks whether to quit.\n");
    static const char* prompts[] = {"Date", "Phone", "Time", nullptr};
    static const char* masks[] = {"[__/__/____]", "(___) ___-____ ext", "<__:__>", nullptr};
    data_entry form;
    if (form.establish_fields(prompts, masks, 10, 6) != 0) {
        pc::con_printf("\n\rError setting up data entry\n\r");
        return 1;
    }
    for (;;) {
        int n = 10;
        char** got = form.get(n);
        if (got == nullptr) {
            if (wants_to_quit() == 1) exitpro("Really leave the form demo? (Y/N)");
            continue;
        }
        char message[160] = "Strings:";
        for (int k = 0; k < n; ++k) {
            const std::size_t used = std::strlen(message);
            std::snprintf(message + used, sizeof message - used, " [%s]", got[k]);
            delete[] got[k];
        }
        delete[] got;
        errwind(message);
    }
}
