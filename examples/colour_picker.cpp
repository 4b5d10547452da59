// The two dialogs of the library's own and a form: a pick list of the 128
// colour pairs of the text mode (longer than the screen, so it pages), a form
// for the text to show in the chosen pair, the sample window, then a yes/no
// question whether to pick again. The same source builds for the terminal,
// the page and Windows: quorvandine::attach attaches the host of the build.
#include <cstdio>
#include <string>
#include <vector>

#include <quorvandine/quorvandine.h>

namespace colour = quorvandine::colour;

namespace {

const char* const NAMES[] = {"black",     "blue",          "green",       "cyan",
                             "red",       "magenta",       "brown",       "light grey",
                             "dark grey", "light blue",    "light green", "light cyan",
                             "light red", "light magenta", "yellow",      "white"};

// The text to show in the sample, from a form of one field: empty after Esc.
std::string sample_text() {
    static const char* prompts[] = {"Sample text", nullptr};
    static const char* masks[] = {"________________________", nullptr};
    static const char* names[] = {"text to show", nullptr}; // what a screen reader is told
    data_entry form;
    if (form.establish_fields(prompts, masks, 20, 9) != 0) return "";
    form.name_boxes(names);
    form.wframe();
    form.wnd_title(" Your text ");
    int n = 1;
    char** got = form.get(n);
    if (got == nullptr) return "";
    std::string text = n > 0 ? got[0] : "";
    for (int k = 0; k < n; ++k)
        delete[] got[k];
    delete[] got;
    return text;
}

// Shows `text` (when there is one) and `name` in `attr` in a window until a
// key. The colours set before establish_window paint the whole new window,
// its blank inside included.
void sample(const std::string& text, const std::string& name, int attr) {
    txtwnd wnd;
    wnd.wnd_color(attr, attr, attr);
    if (wnd.establish_window(20, 9, 40, 6) != 0) return;
    wnd.wframe();
    wnd.wnd_title(" Sample ");
    wnd.display_wnd();
    int row = text.empty() ? 2 : 1;
    for (const std::string& line : {text, name}) {
        if (line.empty()) continue;
        wnd.cx = static_cast<int>(40 - line.size()) / 2;
        wnd.cy = row++;
        wnd.wnd_write(line.c_str());
        ++row;
    }
    get_char();
}

} // namespace

int main() {
    quorvandine::attach("colour_picker");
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
            sample(sample_text(), text, attrs[static_cast<std::size_t>(k)]);
        }
        if (quorvandine::ask_yes_no(" Colours ", "Pick another colour? (Y/N)") == 0) return 0;
    }
}
