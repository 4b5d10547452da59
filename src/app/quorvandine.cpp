// The application object: the equation form and the main loop.
#include <cstdlib>

#include "quorvandine.h"
#include <mem_new.h>
#include <quorvandine/fatal.h>
#include <quorvandine/wndutil.h>

Quorvandine::Quorvandine() {
    static const char* p[] = {"Solve", "For x values in the range", nullptr};
    static const char* m[] = {"______x + ______y = ______", "______ < x < ______", nullptr};
    // What a screen reader calls each box, with its line's prompt.
    static const char* box_names[] = {"box a",       "box b",       "box c",
                                      "lower bound", "upper bound", nullptr};
    if (establish_fields(p, m, 5, 5) != 0) pc::fatal("\n\rError setting up data entry\n\r");
    name_boxes(box_names);
}

Quorvandine::Quorvandine(solver_only_t) {}

Quorvandine::~Quorvandine() = default;

int Quorvandine::get_de() {
    int n = 5;
    char** s = get(n);
    if (s == nullptr) return -1;
    // Reading order of the input runs: three in the first mask, two in the second.
    std::int64_t* fields[5] = {&a, &b, &c, &lbx, &ubx};
    for (int k = 0; k < 5; ++k)
        *fields[k] = k < n ? std::atoll(s[k]) : 0;
    for (int k = 0; k < n; ++k)
        pc::mem_delete(s[k]);
    pc::mem_delete(s);
    return 0;
}

void Quorvandine::de_main() {
    for (;;) {
        if (get_de() != 0) {
            if (wants_to_quit() == 1) return;
            continue;
        }
        if (solve() != 0) {
            char s[RESULT_TEXT_SIZE];
            failure_message(s);
            errwind(s);
            continue;
        }
        hide_wnd();
        if (present() != 0 && wants_to_quit() == 1) return;
    }
}

void run_program() {
    hello();
    Quorvandine de;
    de.de_main();
}
