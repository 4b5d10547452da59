// Measures the Windows program under wine, which shows its console in the
// pseudo-terminal it runs in, beside the terminal host in the same run: bytes
// per digit, per Tab and for a dialog closing in the terminal wine drives,
// time to the first screen with wine warm, CPU while the form waits.
//   wine_measure TERMINAL_PROGRAM WINDOWS_EXE   (WINEPREFIX set, wine running)
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "pty_session.h"

namespace {

using bench::bytes_per_key;
using bench::cpu_while_waiting;
using bench::Session;

struct Figures {
    double first_ms = -1, per_digit = -1, per_tab = -1, dialog_close = -1, cpu_pct = -1;
};

// wine's console writes what changed a little later than the program does;
// a pause of 150 ms ends a key's output there.
Figures measure(const std::vector<std::string>& argv, int quiet_ms) {
    Figures f;
    std::vector<double> starts;
    for (int k = 0; k < 3; ++k) {
        Session s(argv);
        if (!s.ok() || !s.wait_for("Press any key")) return f;
        starts.push_back(s.started_ms());
    }
    std::sort(starts.begin(), starts.end());
    f.first_ms = starts[1];
    Session s(argv);
    if (!s.wait_for("Press any key")) return f;
    s.drain(quiet_ms);
    s.send("x");
    s.wait_for("For x values");
    s.drain(quiet_ms);
    f.per_digit = bytes_per_key(s, "12345", quiet_ms);
    f.per_tab = bytes_per_key(s, "\t\t\t\t", quiet_ms);
    f.cpu_pct = cpu_while_waiting(s);
    s.send("\x1b");
    s.wait_for("realy");
    s.drain(quiet_ms);
    s.send("n");
    f.dialog_close = static_cast<double>(s.drain(quiet_ms));
    return f;
}

void row(const char* what, double console, double terminal, const char* unit) {
    auto cell = [](double v) {
        char b[32];
        std::snprintf(b, sizeof b, v < 0 ? "n/a" : "%.1f", v);
        return std::string(b);
    };
    std::printf("| %-44s | %14s | %14s |\n", (std::string(what) + " (" + unit + ")").c_str(),
                cell(console).c_str(), cell(terminal).c_str());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: wine_measure TERMINAL_PROGRAM WINDOWS_EXE\n");
        return 2;
    }
    const Figures w = measure({"wine", argv[2]}, 150);
    const Figures t = measure({argv[1]}, 60);
    std::printf("| %-44s | %14s | %14s |\n", "figure", "console, wine", "terminal host");
    std::printf("|%s|%s|%s|\n", std::string(46, '-').c_str(), std::string(16, '-').c_str(),
                std::string(16, '-').c_str());
    row("time from start to the first screen", w.first_ms, t.first_ms, "ms");
    row("bytes per digit typed into the form", w.per_digit, t.per_digit, "bytes");
    row("bytes per Tab", w.per_tab, t.per_tab, "bytes");
    row("bytes for a dialog closing", w.dialog_close, t.dialog_close, "bytes");
    row("CPU while the form waits 3 s", w.cpu_pct, t.cpu_pct, "% of a core");
    return w.per_digit < 0 ? 1 : 0;
}
