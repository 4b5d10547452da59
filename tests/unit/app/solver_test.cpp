// The solver: gcd, solvability, the particular solution and the range.
#include <gtest/gtest.h>

#include "quorvandine.h"
#include <quorvandine/headless_host.h>

namespace {

// The application object without its window: the solver needs none.
struct Solver : Quorvandine {
    // Fills in what the form would have read. The underscores keep the parameters from hiding the
    // inherited members they are assigned to.
    Solver(std::int64_t a_, std::int64_t b_, std::int64_t c_, std::int64_t lo, std::int64_t hi) {
        a = a_;
        b = b_;
        c = c_;
        lbx = lo;
        ubx = hi;
    }
};

// Solver still runs the constructor of Quorvandine, which sets up the data entry and needs a host.
// A test therefore declares its Machine before the first Solver.
struct Machine {
    headless::HeadlessHost host;
};

TEST(Gcd, EdgeCases) {
    struct Case {
        std::int64_t a, b, want;
    };
    // gcd(0, 0) has no value and is reported as -1. Otherwise the result is positive whatever the
    // signs, as with -12 and 18, which give 6.
    for (const Case c : {Case{0, 0, -1}, Case{0, -7, 7}, Case{-12, 18, 6}, Case{5, 5, 5},
                         Case{3, 5, 1}, Case{999997, 999999, 1}, Case{-99999, 0, 99999}})
        EXPECT_EQ(gcd(c.a, c.b), c.want) << c.a << ", " << c.b;
}

TEST(Solve, NoSolution) {
    Machine m;
    struct Case {
        std::int64_t a, b, c, d;
    };
    // The last column is d, which is set even when solve() fails: -1 when a and b are both zero,
    // otherwise the gcd that does not divide c.
    for (const Case c : {Case{0, 0, 5, -1}, Case{0, 0, -1, -1}, Case{4, 6, 7, 2},
                         Case{4, 6, 100001, 2}, Case{-4, 6, -99999, 2}}) {
        Solver s(c.a, c.b, c.c, 0, 20);
        EXPECT_EQ(s.solve(), -1) << c.a << "x + " << c.b << "y = " << c.c;
        EXPECT_EQ(s.d, c.d) << c.a << "x + " << c.b << "y = " << c.c;
    }
}

TEST(Solve, WhichTestEndsTheSearch) {
    Machine m;
    struct Case {
        std::int64_t a, b, x0, y0;
    };
    // x0 and y0 solve ax + by = gcd(a, b), for example 5 * 1 + 2 * -2 = 1. Many pairs do, and the
    // test fixes which one is found, because x1 and the range of t are built on it.
    for (const Case c : {Case{1, 1, 0, 1}, Case{1, 2, 1, 0}, Case{5, 2, 1, -2}, Case{2, 5, -2, 1},
                         Case{5, 3, -1, 2}, Case{3, 5, 2, -1}}) {
        Solver s(c.a, c.b, 1, 0, 1);
        ASSERT_EQ(s.solve(), 0);
        EXPECT_EQ(s.x0, c.x0) << c.a << ", " << c.b;
        EXPECT_EQ(s.y0, c.y0) << c.a << ", " << c.b;
    }
}

TEST(Solve, WorkedExamplesAndEdgeCases) {
    Machine m;
    struct Case {
        std::int64_t a, b, c, lo, hi;
        std::int64_t x0, y0, x1, y1, a_by_d, b_by_d, lbt, ubt;
    };
    // In the first case x1 = 2 * 7 = 14 and the step is 5, so 0 < 14 + 5t < 20 holds for t from -2
    // to 1: lbt is the first t and ubt is one past the last. For 12, 18, 30 everything is first
    // divided by 6, so x1 = -1 * 5 = -5 and the step is 3.
    const Case cases[] = {
        {3, 5, 7, 0, 20, 2, -1, 14, -7, 3, 5, -2, 2},
        {3, -5, 7, 0, 20, 2, 1, 14, 7, 3, -5, -1, 3},
        {1, 1, 20, 0, 20, 0, 1, 0, 20, 1, 1, 1, 20},
        {12, 18, 30, -20, 20, -1, 1, -5, 5, 2, 3, -4, 9},
        {2, 4, 6, 20, 0, 1, 0, 3, 0, 1, 2, -1, 9},
        {0, 5, 10, 0, 4, 0, 1, 0, 2, 0, 1, 1, 4},
        {7, 1, 0, 3, -3, 0, 1, 0, 0, 7, 1, -2, 3},
    };
    for (const Case& c : cases) {
        Solver s(c.a, c.b, c.c, c.lo, c.hi);
        const std::string what =
            std::to_string(c.a) + "x + " + std::to_string(c.b) + "y = " + std::to_string(c.c);
        ASSERT_EQ(s.solve(), 0) << what;
        EXPECT_EQ(s.x0, c.x0) << what;
        EXPECT_EQ(s.y0, c.y0) << what;
        EXPECT_EQ(s.x1, c.x1) << what;
        EXPECT_EQ(s.y1, c.y1) << what;
        EXPECT_EQ(s.a_by_d, c.a_by_d) << what;
        EXPECT_EQ(s.b_by_d, c.b_by_d) << what;
        EXPECT_EQ(s.lbt, c.lbt) << what;
        EXPECT_EQ(s.ubt, c.ubt) << what;
    }
}

TEST(Solve, EqualBoundsListNothing) {
    Machine m;
    Solver s(3, 5, 7, 9, 9);
    ASSERT_EQ(s.solve(), 0);
    // Not an equality, because x = 9 is itself a solution, at t = -1. The strict bounds then give
    // lbt = 0 and ubt = -1, so an empty range may have its ends crossed.
    EXPECT_GE(s.lbt, s.ubt);
}

TEST(Solve, BZeroHasOneXAndAnyY) {
    Machine m;
    struct Case {
        std::int64_t a, c, lo, hi, x1, ubt;
    };
    // With b = 0 the step is 0 and t no longer moves x, so the range is 0..1 for one line or 0..0
    // for none. 5x = 10 between 2 and 4 gives none, as x = 2 is a bound.
    for (const Case c : {Case{5, 10, 0, 4, 2, 1}, Case{5, 10, 4, 0, 2, 1}, Case{5, 10, 2, 4, 2, 0},
                         Case{-3, 9, -5, 5, -3, 1}, Case{7, 0, 0, 0, 0, 0}}) {
        Solver s(c.a, 0, c.c, c.lo, c.hi);
        ASSERT_EQ(s.solve(), 0) << c.a << "x = " << c.c;
        EXPECT_EQ(s.b_by_d, 0);
        EXPECT_EQ(s.x1, c.x1) << c.a << "x = " << c.c;
        EXPECT_EQ(s.y1, 0);
        EXPECT_EQ(s.lbt, 0);
        EXPECT_EQ(s.ubt, c.ubt) << c.a << "x = " << c.c << " between " << c.lo << ", " << c.hi;
    }
}

// Every pair solves 0x + 0y = 0: one line per integer x strictly between the
// bounds, in increasing x, whatever their order, and y free.
TEST(Solve, ZeroZeroZeroHasEveryX) {
    Machine m;
    struct Case {
        std::int64_t lo, hi, lbt, ubt;
    };
    // Here t is x itself, so lbt is the lower bound plus one and ubt is the upper bound. Equal
    // bounds of 7 give 8 and 7, an empty range.
    for (const Case c :
         {Case{0, 5, 1, 5}, Case{5, 0, 1, 5}, Case{-30, 30, -29, 30}, Case{3, 4, 4, 4},
          Case{7, 7, 8, 7}, Case{-99999, 999999, -99998, 999999}}) {
        Solver s(0, 0, 0, c.lo, c.hi);
        const std::string what = "between " + std::to_string(c.lo) + ", " + std::to_string(c.hi);
        ASSERT_EQ(s.can_we_solve(), 1) << what;
        ASSERT_EQ(s.solve(), 0) << what;
        // The same d as for 0x + 0y = 5, so d alone does not tell whether there are solutions.
        EXPECT_EQ(s.d, -1) << what;
        EXPECT_EQ(s.lbt, c.lbt) << what;
        EXPECT_EQ(s.ubt, c.ubt) << what;
        // An empty range has no first or last line to format.
        if (s.lbt >= s.ubt) continue;
        // The first and the last line: the integers next to the bounds.
        char first[RESULT_TEXT_SIZE], last[RESULT_TEXT_SIZE];
        s.solution_line(s.lbt, first);
        s.solution_line(s.ubt - 1, last);
        const std::int64_t lo = std::min(c.lo, c.hi), hi = std::max(c.lo, c.hi);
        EXPECT_EQ(std::string(first), "x = " + std::to_string(lo + 1) + ", y = any integer")
            << what;
        EXPECT_EQ(std::string(last), "x = " + std::to_string(hi - 1) + ", y = any integer") << what;
    }
}

// Every pair the range gives solves the equation with x strictly inside, and
// a brute-force count over x finds no other.
TEST(Solve, ExactOnTheLargestInputs) {
    Machine m;
    struct Case {
        std::int64_t a, b, c, lo, hi;
    };
    const Case cases[] = {
        {999999, 1, 0, 2140, 2160}, // y leaves the 32-bit range
        {999997, 999999, 1, -99999, 999999},
        {-99999, 999998, 999999, -99999, 999999},
        {999999, -99999, -99999, 999999, -99999},
    };
    for (const Case& c : cases) {
        Solver s(c.a, c.b, c.c, c.lo, c.hi);
        ASSERT_EQ(s.solve(), 0);
        const std::int64_t lo = std::min(c.lo, c.hi), hi = std::max(c.lo, c.hi);
        std::int64_t listed = 0;
        for (std::int64_t t = s.lbt; t < s.ubt; ++t) {
            // The pair for t, worked out in 64 bits: adding b/d to x and taking a/d from y leaves
            // ax + by unchanged.
            const std::int64_t x = s.x1 + t * s.b_by_d, y = s.y1 - t * s.a_by_d;
            ASSERT_EQ(c.a * x + c.b * y, c.c) << "t " << t;
            ASSERT_TRUE(lo < x && x < hi) << "t " << t;
            ++listed;
        }
        std::int64_t brute = 0;
        // An x belongs to a solution when b divides c - ax. b is not zero in these cases, and
        // comparing the remainder with 0 works for either sign.
        for (std::int64_t x = lo + 1; x < hi; ++x)
            brute += (c.c - c.a * x) % c.b == 0;
        // The listed x differ from one another, as the step is not zero, and were all found valid
        // above. Equal counts therefore mean that none is missing.
        EXPECT_EQ(listed, brute) << c.a << "x + " << c.b << "y = " << c.c;
    }
    Solver s(999999, 1, 0, 2140, 2160);
    s.solve();
    EXPECT_EQ(s.lbt, 2141);
    // The last line has x = 2159 and y = -999999 * 2159, which is below the 32-bit minimum of
    // -2147483648.
    EXPECT_EQ(s.y1 - 2159 * s.a_by_d, -2158997841LL);
}

} // namespace
