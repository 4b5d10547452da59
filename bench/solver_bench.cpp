// The solver's search on its worst six-position case and on a typical one,
// and one page of the listing into video memory.
#include <benchmark/benchmark.h>

#include "quorvandine.h"
#include <quorvandine/headless_host.h>

namespace {

struct Equation : Quorvandine {
    Equation(std::int64_t a_, std::int64_t b_, std::int64_t c_) {
        a = a_;
        b = b_;
        c = c_;
        lbx = 0;
        ubx = 1000;
    }
};

void solve_case(benchmark::State& state, std::int64_t a, std::int64_t b, std::int64_t c) {
    headless::HeadlessHost host;
    Equation e(a, b, c);
    for (auto _ : state) {
        benchmark::DoNotOptimize(e.solve());
        benchmark::DoNotOptimize(e.x0);
    }
}

void BM_SolveWorstCase(benchmark::State& state) {
    solve_case(state, 999997, 999999, 1);
}
void BM_SolveTypical(benchmark::State& state) {
    solve_case(state, 3, 5, 7);
}

void BM_ListingPage(benchmark::State& state) {
    headless::HeadlessHost host;
    Equation e(3, 5, 7);
    e.lbx = 0;
    e.ubx = 5 * 23; // one page: 23 pairs
    e.solve();
    for (auto _ : state) {
        host.key('x');
        host.run([&] { e.present(); });
    }
}

} // namespace

BENCHMARK(BM_SolveWorstCase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveTypical)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_ListingPage)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
