// The solver program: a two-field form for a·x + b·y = c and the bounds of x,
// the solver, and the listing of every solution with x strictly between the
// bounds.
#pragma once

#include <cstddef>
#include <cstdint>

#include <quorvandine/dpwnd.h>

// Greatest common divisor of |a| and |b| (positive), -1 when both are 0.
std::int64_t gcd(std::int64_t a, std::int64_t b);

// The banner, until a key is pressed. Ends the program when it cannot show it.
void hello();

// Room for one listing line or one failure message, its terminating null
// included: the longest line with 64-bit values has 50 characters.
constexpr std::size_t RESULT_TEXT_SIZE = 80;

// Selects the constructor that leaves the form out.
struct solver_only_t {};
inline constexpr solver_only_t solver_only{};

class Quorvandine : public data_entry {
  public:
    // Lays out and shows the form; ends the program when it cannot.
    Quorvandine();
    // The solver and its texts alone: no window is established, nothing is
    // allocated or drawn, so no screen is needed. Only solve, can_we_solve,
    // solution_line and failure_message are meant for such an object.
    explicit Quorvandine(solver_only_t);
    ~Quorvandine();

    // The main loop; returns when the user confirms quitting.
    void de_main();
    // One pass of the form; 0, or -1 after Esc (no field changes then).
    int get_de();
    // Stores gcd(a, b) in d (-1 when a and b are both 0); 1 when the
    // equation has integer solutions, which for 0x + 0y = c is when c is 0.
    int can_we_solve();
    // -1 when there is no solution (d tells why: -1 for 0x + 0y = c with c
    // not 0); else 0 with the particular and general solution and the
    // parameter range lbt..ubt-1 written: x = x1 + t*b_by_d, y = y1 -
    // t*a_by_d, and y is any integer when b is 0. With b = 0 and a not 0
    // every solution has x = c/a: b_by_d is 0 and the range holds one value
    // when c/a lies strictly between the bounds, else none. 0x + 0y = 0
    // keeps d = -1 and has x1 = 0, b_by_d = 1: one value of t for each
    // integer x strictly between the bounds, as many as x + y = 0 lists.
    int solve();
    // Lists the solutions page by page; -1 when left with Esc, else 0.
    int present();
    // The listing's text for parameter `par` of a solved equation, "x = 4,
    // y = -1" or with b = 0 "x = 2, y = any integer", into `out` with its
    // null; returns its length. Every use of the lines goes through here.
    std::size_t solution_line(std::int64_t par, char (&out)[RESULT_TEXT_SIZE]) const;
    // After solve() returned -1: why, as the form's error window says it.
    void failure_message(char (&out)[RESULT_TEXT_SIZE]) const;

    std::int64_t a = 0, b = 0, c = 0, d = 0, t = 0, lbx = 0, ubx = 0, lbt = 0, ubt = 0, x0 = 0,
                 y0 = 0, x1 = 0, y1 = 0, a_by_d = 0, b_by_d = 0, ratio = 0;
};

// Banner, form and main loop: the whole program on the attached host.
void run_program();
