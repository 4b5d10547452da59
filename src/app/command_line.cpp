// The solver on standard output: the five arguments checked as the form's
// boxes would take them, then the same solver and listing lines as on the
// screen.
#include "command_line.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "fd_output.h"
#include "quorvandine.h"

const char command_line_usage[] = "quorvandine A B C LOW HIGH";

namespace {

const char* const names[] = {"A", "B", "C", "LOW", "HIGH"};
constexpr int ARGUMENTS = 5;
constexpr std::size_t BOX_CHARS = 6; // so -99999..999999, as in the form

enum class box_text { number, not_a_number, too_long };

box_text read_box(const char* s, std::int64_t& value) {
    const bool minus = s[0] == '-';
    const char* const digits = minus ? s + 1 : s;
    if (*digits == '\0') return box_text::not_a_number;
    for (const char* p = digits; *p != '\0'; ++p)
        if (*p < '0' || *p > '9') return box_text::not_a_number;
    // Only now the value: six characters cannot overflow it.
    if (std::strlen(s) > BOX_CHARS) return box_text::too_long;
    std::int64_t v = 0;
    for (const char* p = digits; *p != '\0'; ++p)
        v = v * 10 + (*p - '0');
    value = minus ? -v : v;
    return box_text::number;
}

// The five values, or false after saying on `err` which argument is wrong.
bool read_arguments(int count, const char* const args[], std::int64_t (&values)[ARGUMENTS],
                    int err) {
    for (int k = 0; k < ARGUMENTS; ++k) {
        if (k >= count) {
            say_line(err, "quorvandine: %s is missing (usage: %s)", names[k], command_line_usage);
            return false;
        }
        switch (read_box(args[k], values[k])) {
        case box_text::number: break;
        case box_text::not_a_number:
            say_line(err,
                     "quorvandine: %s is '%s', not a number (an optional minus sign and digits)",
                     names[k], args[k]);
            return false;
        case box_text::too_long:
            say_line(err,
                     "quorvandine: %s is '%s', longer than the six characters of a box "
                     "(-99999..999999)",
                     names[k], args[k]);
            return false;
        }
    }
    if (count > ARGUMENTS) {
        say_line(err, "quorvandine: '%s' is one argument too many (usage: %s)", args[ARGUMENTS],
                 command_line_usage);
        return false;
    }
    return true;
}

} // namespace

int command_line(int count, const char* const args[], int out, int err) {
    std::int64_t v[ARGUMENTS] = {};
    if (!read_arguments(count, args, v, err)) return 2;

    Quorvandine eq(solver_only);
    eq.a = v[0];
    eq.b = v[1];
    eq.c = v[2];
    eq.lbx = v[3];
    eq.ubx = v[4];
    if (eq.solve() != 0) {
        char s[RESULT_TEXT_SIZE];
        eq.failure_message(s);
        say_line(err, "%s", s);
        return 1;
    }

    fd_output o(out);
    char line[RESULT_TEXT_SIZE];
    bool ok = true;
    for (std::int64_t par = eq.lbt; ok && par < eq.ubt; ++par) {
        const std::size_t n = eq.solution_line(par, line);
        line[n] = '\n';
        ok = o.put(line, n + 1);
    }
    if (ok && o.flush()) return 0;
    // A reader that has gone is no error of ours (with SIGPIPE ignored; else
    // the signal has ended the program already).
    if (o.error() != EPIPE)
        say_line(err, "quorvandine: cannot write the listing: %s", std::strerror(o.error()));
    return 1;
}
