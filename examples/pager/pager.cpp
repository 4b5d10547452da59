// The pager's program (contract in pager.h).
#include "pager.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <quorvandine/colours.h>
#include <quorvandine/console.h>
#include <quorvandine/keys.h>
#include <quorvandine/wndutil.h>

namespace colour = quorvandine::colour;
namespace keys = quorvandine::keys;

namespace pager {

std::string line_text(int n) {
    static const char* const words[] = {"amber", "birch", "cedar", "dune", "ember",
                                        "fjord", "grove", "heath", "inlet"};
    char text[80];
    std::snprintf(text, sizeof text, "%3d  %s %s %s%s", n, words[n % 9], words[(n / 9) % 9],
                  words[(n * 7) % 9], n % 25 == 0 ? "  -- milestone --" : "");
    return text;
}

int find_after(int from, const char* what) {
    for (int k = 1; k <= LINES; ++k) {
        const int n = (from + k - 1) % LINES + 1;
        if (line_text(n).find(what) != std::string::npos) return n;
    }
    return 0;
}

namespace {

constexpr int FIRST_TOP = 1, LAST_TOP = LINES - PAGE + 1;

class View {
  public:
    bool open() {
        wnd.wnd_color(colour::attribute(colour::BLACK, colour::CYAN),
                      colour::attribute(colour::CYAN, colour::BLACK),
                      colour::attribute(colour::LIGHT_GREY, colour::BLACK));
        if (wnd.establish_window(0, 1, 80, PAGE + 2) != 0) return false;
        wnd.display_wnd();
        wnd.wframe(); // painted in the text colour at first, like the inside
        return true;
    }

    // Shows the page from line `first` (held to the lines there are).
    void show(int first) {
        top = std::clamp(first, FIRST_TOP, LAST_TOP);
        // The window keeps a pointer to its title: the buffer is ours and
        // lives as long as the window; a fixed width overwrites the last one.
        std::snprintf(title, sizeof title, " Lines %3d-%3d of %d ", top, top + PAGE - 1, LINES);
        wnd.wnd_title(title);
        wnd.clear_wnd();
        for (int row = 0; row < PAGE; ++row) {
            wnd.cx = 1;
            wnd.cy = row + 1;
            wnd.wnd_write(line_text(top + row).substr(0, 78).c_str());
        }
    }

    int top = FIRST_TOP;

  private:
    txtwnd wnd;
    char title[32] = {};
};

// The text to look for, typed into a window at rows 22..24 with the last
// one as default; false after Esc.
bool ask_text(char (&last)[41]) {
    txtwnd box;
    if (box.establish_window(10, 22, 60, 3) != 0) return false;
    char* typed = box.get(" Find ", 40, last);
    if (typed == nullptr) return false;
    std::snprintf(last, sizeof last, "%s", typed);
    delete[] typed; // the text input's result is an array
    return last[0] != '\0';
}

// A line number typed into a window at rows 22..24; 0 after Esc.
long ask_line(int current) {
    txtwnd box;
    if (box.establish_window(25, 22, 30, 3) != 0) return 0;
    return box.get(" Go to line ", 3, static_cast<long>(current));
}

void status_line() {
    // Row 24, under the window: what the keys do.
    set_xy(0, 24);
    pc::con_printf(" Up Down PgUp PgDn Home End   F find   G go to line   Esc quit");
}

} // namespace

int run() {
    clrscr();
    status_line();
    View view;
    if (!view.open()) {
        pc::con_printf("\nOut of memory\n");
        return 1;
    }
    char last[41] = "";
    view.show(FIRST_TOP);
    for (;;) {
        const int key = get_char();
        switch (key) {
        case keys::UP: view.show(view.top - 1); break;
        case keys::DOWN: view.show(view.top + 1); break;
        case keys::PGUP: view.show(view.top - PAGE); break;
        case keys::PGDN: view.show(view.top + PAGE); break;
        case keys::HOME: view.show(FIRST_TOP); break;
        case keys::END: view.show(LAST_TOP); break;
        case 'f':
        case 'F':
        case '/':
            if (ask_text(last)) {
                const int found = find_after(view.top, last);
                if (found == 0)
                    errwind("No line holds that text");
                else
                    view.show(found);
            }
            break;
        case 'g':
        case 'G': {
            const long n = ask_line(view.top);
            if (n >= 1 && n <= LINES) view.show(static_cast<int>(n));
            break;
        }
        case keys::ESC:
            if (wants_to_quit() == 1) return 0;
            break;
        default: break;
        }
    }
}

} // namespace pager
