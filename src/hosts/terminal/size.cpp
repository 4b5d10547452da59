// The terminal's reported size and the size curses is told (contract in
// size.h). Owns the environment's LINES and COLUMNS as found; calls ioctl,
// the environment and the terminal description, never curses' own resizing
// (the resize signal is modes.cpp's).
#include "size.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <sys/ioctl.h>
#include <unistd.h>

#include "terminfo.h"
#include <quorvandine/machine.h>

#include <curses.h>
#include <term.h>

namespace terminal {
namespace {

// The environment's own values, given to children as they were.
struct Saved {
    bool set = false;
    std::string value;
};
Saved lines_found, columns_found;
bool found = false;
TermSize told;

void keep(const char* name, Saved& s) {
    const char* v = std::getenv(name);
    s.set = v != nullptr;
    s.value = v != nullptr ? v : "";
}

void give_back(const char* name, const Saved& s) {
    if (s.set)
        setenv(name, s.value.c_str(), 1);
    else
        unsetenv(name);
}

void put_told() {
    if (told.rows <= 0 || told.cols <= 0) return;
    setenv("LINES", std::to_string(told.rows).c_str(), 1);
    setenv("COLUMNS", std::to_string(told.cols).c_str(), 1);
}

} // namespace

TermSize reported_size() {
    struct winsize ws {};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0) return {};
    return {ws.ws_row, ws.ws_col};
}

TermSize curses_size(TermSize reported) {
    if (reported.rows <= 0 || reported.cols <= 0) return {};
    return {std::min(reported.rows, pc::SCREEN_ROWS + 1), std::min(reported.cols, pc::SCREEN_COLS)};
}

void first_size(TermSize reported) {
    if (!found) {
        keep("LINES", lines_found);
        keep("COLUMNS", columns_found);
        found = true;
    }
    tell_size(reported);
}

void tell_size(TermSize reported) {
    told = curses_size(reported);
    put_told();
}

std::string scroll_region_reset(TermSize reported, int curses_rows, bool alternate_screen) {
    const char* csr = terminal_string("csr");
    if (reported.rows <= curses_rows || csr == nullptr) return {};
    const std::string region = tiparm(csr, 0, reported.rows - 1);
    // Leaving the alternate screen puts the cursor back; on the normal screen
    // it is saved around the region's setting, which moves it home.
    if (alternate_screen) return region;
    const char* sc = terminal_string("sc");
    const char* rc = terminal_string("rc");
    if (sc == nullptr || rc == nullptr) return {};
    return sc + region + rc;
}

void lend_size() {
    if (!found) return;
    give_back("LINES", lines_found);
    give_back("COLUMNS", columns_found);
}

void take_size_back() {
    put_told();
}

} // namespace terminal
