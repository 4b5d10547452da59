// The sign-up form's program (contract in form_check.h).
#include "form_check.h"

#include <cctype>
#include <cstdio>
#include <string>

#include <quorvandine/colours.h>
#include <quorvandine/console.h>
#include <quorvandine/dpwnd.h>
#include <quorvandine/lowlevel.h>
#include <quorvandine/wndutil.h>

namespace colour = quorvandine::colour;

namespace form_check {

bool parse_age(const char* text, long& years) {
    long value = 0;
    int digits = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
        value = value * 10 + (*p - '0');
        if (++digits > 3) return false;
    }
    if (digits == 0 || value < 1 || value > 130) return false;
    years = value;
    return true;
}

namespace {

// The strings a form pass handed over, and their release: each string and
// the table are arrays, released with delete[].
struct Answers {
    std::string name, age;
};

Answers take(char** got, int n) {
    Answers a;
    if (n > 0) a.name = got[0];
    if (n > 1) a.age = got[1];
    for (int k = 0; k < n; ++k)
        delete[] got[k];
    delete[] got;
    return a;
}

// The greeting and its question in a window of its own, in the middle of
// the screen; true when the answer is Y.
bool welcome_and_ask(const Answers& a, long years) {
    char text[80];
    std::snprintf(text, sizeof text, " Welcome, %.20s, %ld years! Sign up another? (Y/N) ",
                  a.name.c_str(), years);
    const int width = static_cast<int>(std::string(text).size()) + 2;
    txtwnd box;
    // Colours before the window exists: it is painted in them from the
    // start (frame and inside alike, in the text colour).
    box.wnd_color(colour::attribute(colour::WHITE, colour::GREEN),
                  colour::attribute(colour::WHITE, colour::GREEN),
                  colour::attribute(colour::BLACK, colour::GREEN));
    if (box.establish_window((80 - width) / 2, 16, width, 3) != 0) return false;
    box.wnd_title(" Saved ");
    box.display_wnd();
    box.wnd_write(text);
    return get_YN() == 'Y';
    // box goes here: the screen under it comes back.
}

} // namespace

int run() {
    clrscr();
    // Row 0 is not shown on an 80 x 24 terminal: the text starts on row 1.
    pc::con_printf("\nSign-up: type a name, Tab, an age; Enter checks them, Esc leaves.\n");
    // Borrowed by the form for its whole life: static tables.
    static const char* prompts[] = {"Name", "Age", nullptr};
    static const char* masks[] = {"____________________", "___ years", nullptr};
    data_entry form;
    form.wnd_color(colour::attribute(colour::YELLOW, colour::BLUE),
                   colour::attribute(colour::LIGHT_CYAN, colour::BLUE),
                   colour::attribute(colour::WHITE, colour::BLUE));
    if (form.establish_fields(prompts, masks, 22, 6) != 0) {
        pc::con_printf("\nError setting up the form\n");
        return 1;
    }
    // The whole window took the text colour when it was painted: the frame
    // again in its own colour, then the title over it (a literal, so it
    // outlives the window, which only borrows it).
    form.wframe();
    form.wnd_title(" Sign up ");
    form.wnd_shadow();
    for (;;) {
        int n = 2;
        char** got = form.get(n); // empties the fields first, every pass
        if (got == nullptr) {
            if (wants_to_quit() == 1) return 0;
            continue;
        }
        const Answers a = take(got, n);
        long years = 0;
        if (!parse_age(a.age.c_str(), years)) {
            errwind("The age must be a whole number from 1 to 130");
            continue;
        }
        if (!welcome_and_ask(a, years)) return 0;
    }
}

} // namespace form_check
