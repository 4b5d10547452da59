// The application object: the equation form and the main loop.
#include <cstdlib>

#include "allocation.h"
#include "console.h"
#include "quorvandine.h"
#include "wndutil.h"

Quorvandine::Quorvandine()
    : a(0), b(0), c(0), d(0), t(0), lbx(0), ubx(0), lbt(0), ubt(0), x0(0), y0(0), x1(0), y1(0),
      a_by_d(0), b_by_d(0), ratio(0) {
    static const char* p[] = {"Solve", "For x values in the range", nullptr};
    static const char* m[] = {"______x + ______y = ______", "______ < x < ______", nullptr};
    if (establish_fields(p, m, 5, 5) != 0) {
        con_printf("\n\rError setting up data entry\n\r");
        std::exit(1);
    }
}

Quorvandine::Quorvandine(solver_only_t)
    : a(0), b(0), c(0), d(0), t(0), lbx(0), ubx(0), lbt(0), ubt(0), x0(0), y0(0), x1(0), y1(0),
      a_by_d(0), b_by_d(0), ratio(0) {}

Quorvandine::~Quorvandine() = default;

int Quorvandine::get_de() {
    int n = 5;
    char** s = get(n);
    if (s == nullptr) return -1;
    std::int64_t* fields[5] = {&a, &b, &c, &lbx, &ubx};
    for (int k = 0; k < 5; ++k)
        *fields[k] = k < n ? std::atoll(s[k]) : 0;
    for (int k = 0; k < n; ++k)
        mem_delete(s[k]);
    mem_delete(s);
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
