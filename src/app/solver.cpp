// Whether a·x + b·y = c has integer solutions, one of them by a plain search,
// and the range of the general solution's parameter for the x bounds.
#include <algorithm>

#include "quorvandine.h"

namespace {

// Division rounded down and up; C++ division truncates toward zero.
std::int64_t floor_div(std::int64_t n, std::int64_t m) {
    const std::int64_t q = n / m;
    return (n % m != 0 && (n < 0) != (m < 0)) ? q - 1 : q;
}

std::int64_t ceil_div(std::int64_t n, std::int64_t m) {
    const std::int64_t q = n / m;
    return (n % m != 0 && (n < 0) == (m < 0)) ? q + 1 : q;
}

// One solution of a*x + b*y = d (d = gcd(a, b) > 0) by the plain search:
// x = i, y = i, x = -i, y = -i in turn for i = 0, 1, ...; the tests that
// divide by a zero coefficient are skipped (with b = 0, the second holds at
// once).
void particular_solution(std::int64_t a, std::int64_t b, std::int64_t d, std::int64_t& x0,
                         std::int64_t& y0) {
    for (std::int64_t i = 0;; ++i) {
        const std::int64_t ai = i * a, bi = i * b;
        if (b != 0 && (d - ai) % b == 0) {
            x0 = i;
            y0 = (d - ai) / b;
            return;
        }
        if (a != 0 && (d - bi) % a == 0) {
            x0 = (d - bi) / a;
            y0 = i;
            return;
        }
        if (b != 0 && (d + ai) % b == 0) {
            x0 = -i;
            y0 = (d + ai) / b;
            return;
        }
        if (a != 0 && (d + bi) % a == 0) {
            x0 = (d + bi) / a;
            y0 = -i;
            return;
        }
    }
}

} // namespace

std::int64_t gcd(std::int64_t a, std::int64_t b) {
    a = a < 0 ? -a : a;
    b = b < 0 ? -b : b;
    const std::int64_t big = std::max(a, b), small = std::min(a, b);
    if (big == 0) return -1;
    if (small == 0) return big;
    const std::int64_t r = big % small;
    if (r == 0) return small;
    return gcd(small, r);
}

int Quorvandine::can_we_solve() {
    d = gcd(a, b);
    // 0x + 0y = c: every pair solves it when c is 0, none otherwise.
    if (d <= 0) return c == 0 ? 1 : 0;
    return c % d == 0 ? 1 : 0;
}

int Quorvandine::solve() {
    if (can_we_solve() == 0) return -1;
    if (d == -1) {
        // 0x + 0y = 0: x runs over every integer, one step per parameter
        // value, and y is free (b is 0); there is no particular solution to
        // search for.
        a_by_d = 0;
        b_by_d = 1;
        ratio = 0;
        x0 = y0 = x1 = y1 = 0;
    } else {
        a_by_d = a / d;
        b_by_d = b / d;
        ratio = c / d;
        particular_solution(a, b, d, x0, y0);
        x1 = ratio * x0;
        y1 = ratio * y0;
    }
    if (b_by_d == 0) {
        const bool inside = std::min(lbx, ubx) < x1 && x1 < std::max(lbx, ubx);
        lbt = 0;
        ubt = inside ? 1 : 0;
        return 0;
    }
    const std::int64_t lb = lbx - x1, ub = ubx - x1;
    lbt = std::min(floor_div(lb, b_by_d), floor_div(ub, b_by_d)) + 1;
    ubt = std::max(ceil_div(lb, b_by_d), ceil_div(ub, b_by_d));
    return 0;
}
