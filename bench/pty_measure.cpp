// Measures the real program as its users meet it, in a pseudo-terminal of its
// own: bytes sent to the terminal per key (a digit, a Backspace, a Tab, a mix),
// for a dialog closing, per listing page and for the first screen (also under
// TERM=screen, which lacks background colour erase), time to the banner, CPU
// while waiting, peak memory over a long session, and a 10 000-page listing
// with Enter typed ahead. The same figures, where they apply, for dialog(1) in
// the same run.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "pty_session.h"
#include "quorvandine.h"
#include <quorvandine/headless_host.h>

namespace {

using bench::bytes_per_key;
using bench::Clock;
using bench::cpu_while_waiting;
using bench::ms_since;
using bench::Session;

struct Figures {
    double banner_ms = -1, first_screen = -1, first_screen_screen = -1;
    double per_digit = -1, per_backspace = -1, per_tab = -1, per_key = -1, dialog_close = -1;
    double per_page = -1, cpu_pct = -1, peak_mib = -1, typed_ahead_ms = -1;
};

// The bytes of the first screen: until `needle` shows and the output settles.
double first_screen(const std::vector<std::string>& argv, const char* term,
                    const std::string& needle) {
    Session s(argv, term);
    if (!s.ok() || !s.wait_for(needle)) return -1;
    s.drain();
    return static_cast<double>(s.total());
}

Figures measure_quorvandine(const std::string& program) {
    Figures f;
    {
        Session s({program});
        if (!s.ok() || !s.wait_for("Press any key")) return f;
        f.banner_ms = s.started_ms();
        s.drain();
        f.first_screen = static_cast<double>(s.total());
        s.send("x");
        s.wait_for("For x values");
        s.drain();
        f.per_digit = bytes_per_key(s, "12345");
        f.per_backspace = bytes_per_key(s, "\x7f\x7f\x7f\x7f\x7f");
        f.per_tab = bytes_per_key(s, "\t\t\t\t"); // through the five boxes
        f.cpu_pct = cpu_while_waiting(s);
        // The quit question, closed with N: the form is all that is left.
        s.send("\x1b");
        s.drain();
        s.send("n");
        f.dialog_close = static_cast<double>(s.drain());
        // The form is back, emptied.
        f.per_key = bytes_per_key(s, "123456\t98765\t-4321\t12\t");
        s.send("\x1b");
        s.drain();
        s.send("n");
        s.drain();
        // A listing of many pages: 1x + 1y = 0 between -1000 and 1000.
        s.send("1\t1\t0\t-1000\t1000\r");
        s.drain();
        std::size_t bytes = 0;
        for (int page = 0; page < 10; ++page) {
            s.send(" ");
            bytes += s.drain();
        }
        f.per_page = static_cast<double>(bytes) / 10.0;
    }
    f.first_screen_screen = first_screen({program}, "screen", "Press any key");
    {
        // 1000 equations typed ahead, each listed and left with a key.
        Session s({program});
        s.wait_for("Press any key");
        s.send("x");
        s.wait_for("For x values");
        std::string script;
        for (int k = 0; k < 1000; ++k)
            script += "3\t5\t7\t0\t20\rx";
        s.send(script);
        s.drain(300);
        f.peak_mib = static_cast<double>(s.peak_kib()) / 1024.0;
    }
    {
        // 10 000 pages with Enter held: 1x + 1y = 0 between 0 and 230001.
        Session s({program});
        s.wait_for("Press any key");
        s.send("x");
        s.wait_for("For x values");
        s.drain();
        s.mark();
        const auto t0 = Clock::now();
        s.send("1\t1\t0\t0\t230001\r" + std::string(10000, '\r'));
        if (s.wait_for("Press Esc to quit, any other key to return", 120000))
            f.typed_ahead_ms = ms_since(t0);
    }
    return f;
}

Figures measure_dialog() {
    Figures f;
    const std::vector<std::string> form = {"dialog", "--form", "Solve", "12", "60", "3", "a", "1",
                                           "1",      "",       "1",     "5",  "10", "0", "b", "2",
                                           "1",      "",       "2",     "5",  "10", "0"};
    {
        Session s({"dialog", "--msgbox", "Press any key.............", "10", "40"});
        if (!s.ok() || !s.wait_for("Press any key")) return f;
        f.banner_ms = s.started_ms();
    }
    {
        Session s({"dialog", "--yesno", "Do you realy want to quit... (Y/N)", "5", "40"});
        if (s.wait_for("realy")) {
            s.drain();
            s.send("n");
            f.dialog_close = static_cast<double>(s.drain(200));
        }
    }
    f.first_screen_screen = first_screen(form, "screen", "Solve");
    Session s(form);
    if (!s.wait_for("Solve")) return f;
    s.drain();
    f.first_screen = static_cast<double>(s.total());
    f.per_digit = bytes_per_key(s, "12345");
    f.per_backspace = bytes_per_key(s, "\x7f\x7f\x7f\x7f\x7f");
    f.per_tab = bytes_per_key(s, "\t\t\t\t");
    f.per_key = bytes_per_key(s, "123456\t98765\t-4321\t12\t");
    f.cpu_pct = cpu_while_waiting(s);
    f.peak_mib = static_cast<double>(s.peak_kib()) / 1024.0;
    return f;
}

// The same 10 000 pages computed and written into video memory, not drawn.
double compute_pages_ms() {
    headless::HeadlessHost host;
    Quorvandine de;
    de.a = 1, de.b = 1, de.c = 0, de.lbx = 0, de.ubx = 230001;
    de.solve();
    for (int k = 0; k <= 10000; ++k)
        host.key(13);
    const auto t0 = Clock::now();
    host.run([&] { de.present(); });
    return ms_since(t0);
}

void row(const char* what, double ours, double theirs, const char* target, const char* unit) {
    auto cell = [](double v) {
        char b[32];
        if (v < 0)
            std::snprintf(b, sizeof b, "%s", "n/a");
        else
            std::snprintf(b, sizeof b, "%.1f", v);
        return std::string(b);
    };
    std::printf("| %-44s | %12s | %12s | %-14s |\n",
                (std::string(what) + " (" + unit + ")").c_str(), cell(ours).c_str(),
                cell(theirs).c_str(), target);
}

} // namespace

int main(int argc, char** argv) {
    const std::string program = argc > 1 ? argv[1] : "build/quorvandine";
    const Figures q = measure_quorvandine(program);
    const Figures d = measure_dialog();
    const double compute = compute_pages_ms();
    std::printf("| %-44s | %12s | %12s | %-14s |\n", "figure", "quorvandine", "dialog", "target");
    std::printf("|%s|%s|%s|%s|\n", std::string(46, '-').c_str(), std::string(14, '-').c_str(),
                std::string(14, '-').c_str(), std::string(16, '-').c_str());
    row("time from start to the first screen", q.banner_ms, d.banner_ms, "< 50", "ms");
    row("bytes for the first screen", q.first_screen, d.first_screen, "<= 1700", "bytes");
    row("the first screen under TERM=screen", q.first_screen_screen, d.first_screen_screen,
        "<= 4000", "bytes");
    row("bytes per digit typed into the form", q.per_digit, d.per_digit, "<= 2", "bytes");
    row("bytes per Backspace", q.per_backspace, d.per_backspace, "<= 4", "bytes");
    row("bytes per Tab", q.per_tab, d.per_tab, "<= 8", "bytes");
    row("bytes per key, digits and Tabs mixed", q.per_key, d.per_key, "<= 64", "bytes");
    row("bytes for a dialog closing", q.dialog_close, d.dialog_close, "<= 20", "bytes");
    row("bytes per page of the listing", q.per_page, -1, "", "bytes");
    row("CPU while the form waits 3 s", q.cpu_pct, d.cpu_pct, "< 1", "% of a core");
    row("peak memory over 1000 equations", q.peak_mib, d.peak_mib, "< 8", "MiB");
    row("10 000 pages with Enter typed ahead", q.typed_ahead_ms, -1, "~ compute", "ms");
    row("the same pages computed, not drawn", compute, -1, "", "ms");
    return 0;
}
