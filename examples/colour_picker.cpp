// The two dialogs of the library's own: a pick list of the 128 colour pairs
// of the text mode (longer than the screen, so it pages), the chosen pair
// shown in a sample window, then a yes/no question whether to pick again.
#include <cstdio>
#include <string>
#include <vector>

#include <quorvandine/colours.h>
#include <quorvandine/console.h>
#include <quorvandine/terminal_host.h>
#include <quorvandine/wndutil.h>

namespace colour = quorvandine::colour;

namespace {

const char* const NAMES[] = {"black",     "blue",          "green",       "cyan",
                             "red",       "magenta",       "brown",       "light grey",
                             "dark grey", "light blue",    "light green", "light cyan",
                             "light red", "light magenta", "yellow",      "white"};

// Shows `text` in `attr` in a window until a key. The colours set before
// establish_window paint the whole new window, its blank inside included.
void sample(const std::string& text, int attr) {
    txtwnd wnd;
    wnd.wnd_color(attr, attr, attr);
    if (wnd.establish_window(20, 9, 40, 5) != 0) return;
    wnd.wframe();
    wnd.wnd_title(" Sample ");
    wnd.display_wnd();
    wnd.cx = static_cast<int>(40 - text.size()) / 2;
    wnd.cy = 2;
    wnd.wnd_write(text.c_str());
    get_char();
}

} // namespace

int main() {
    terminal::attach("colour_picker");
    clrscr();
    set_xy(0, 1); // row 0 is not shown on an 80 x 24 terminal
    pc::con_printf(" Arrows, PgUp, PgDn, Home, End to move, Enter to pick, Esc to leave");
    std::vector<std::string> pairs;
    std::vector<int> attrs;
    for (int bg = 0; bg < 8; ++bg)
        for (int fg = 0; fg < 16; ++fg) {
            pairs.push_back(std::string(NAMES[fg]) + " on " + NAMES[bg]);
            attrs.push_back(colour::attribute(fg, bg));
        }
    std::vector<const char*> items;
    for (const std::string& p : pairs)
        items.push_back(p.c_str());
    for (;;) {
        const int k =
            quorvandine::pick_list(" Colours ", items.data(), static_cast<int>(items.size()), 14);
        if (k >= 0) {
            char text[48];
            std::snprintf(text, sizeof text, "%s (0x%02X)",
                          pairs[static_cast<std::size_t>(k)].c_str(),
                          attrs[static_cast<std::size_t>(k)]);
            sample(text, attrs[static_cast<std::size_t>(k)]);
        }
        if (quorvandine::ask_yes_no(" Colours ", "Pick another colour? (Y/N)") == 0) return 0;
    }
}
