// The texts of a solved or failed equation, shared by the listing on the
// screen and the listing on standard output, so the two cannot drift apart.
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "quorvandine.h"

namespace {

// The listing can run to a million lines: integers go through to_chars, not
// through a format string per line.
char* put_text(char* p, const char* s) {
    const std::size_t n = std::strlen(s);
    std::memcpy(p, s, n);
    return p + n;
}

char* put_number(char* p, char* end, std::int64_t v) {
    return std::to_chars(p, end, v).ptr;
}

} // namespace

std::size_t Quorvandine::solution_line(std::int64_t par, char (&out)[RESULT_TEXT_SIZE]) const {
    char* const end = out + RESULT_TEXT_SIZE - 1;
    char* p = put_text(out, "x = ");
    p = put_number(p, end, x1 + par * b_by_d);
    // y is free exactly when it is not in the equation.
    if (b == 0) {
        p = put_text(p, ", y = any integer");
    } else {
        p = put_text(p, ", y = ");
        p = put_number(p, end, y1 - par * a_by_d);
    }
    *p = '\0';
    return static_cast<std::size_t>(p - out);
}

void Quorvandine::failure_message(char (&out)[RESULT_TEXT_SIZE]) const {
    if (d == -1)
        std::snprintf(out, sizeof out, "Sorry 0x + 0y = %" PRId64 "  does not have any solutions",
                      c);
    else
        std::snprintf(out, sizeof out,
                      "%" PRId64 " is indivisible by gcd(%" PRId64 ",%" PRId64
                      "), no solution exist",
                      c, a, b);
}
