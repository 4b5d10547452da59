// Shows what the keyboard gives for every key: the key code, AL and AH, and
// the codes of the keys before it, so that a terminal's sequence that came
// out as several keys can be seen. Esc twice in a row ends it.
#include <cstdio>
#include <cstring>
#include <string>

#include <quorvandine/console.h>
#include <quorvandine/lowlevel.h>
#include <quorvandine/machine.h>
#include <quorvandine/regs.h>
#include <quorvandine/terminal_host.h>

namespace {

constexpr int LEFT = 10, TOP = 5, WIDTH = 60, HEIGHT = 11;
constexpr int HISTORY = 8; // earlier keys shown
constexpr int ATTR = 0x1F; // bright white on blue

void put(int col, int row, unsigned char ch, int attr = ATTR) {
    poke(pc::COLOUR_SEG, pc::cell_offset(col, row), (attr << 8) | ch);
}

void put_text(int col, int row, const char* text) {
    for (; *text != '\0'; ++text)
        put(col++, row, static_cast<unsigned char>(*text));
}

void draw_frame() {
    for (int r = TOP; r < TOP + HEIGHT; ++r)
        for (int c = LEFT; c < LEFT + WIDTH; ++c) {
            const bool top = r == TOP, bottom = r == TOP + HEIGHT - 1;
            const bool left = c == LEFT, right = c == LEFT + WIDTH - 1;
            unsigned char ch = ' ';
            if ((top || bottom) && !(left || right)) ch = 0xC4;
            if ((left || right) && !(top || bottom)) ch = 0xB3;
            if (top && left) ch = 0xDA;
            if (top && right) ch = 0xBF;
            if (bottom && left) ch = 0xC0;
            if (bottom && right) ch = 0xD9;
            put(c, r, ch);
        }
    put_text(LEFT + (WIDTH - 10) / 2, TOP, " Key view ");
    put_text(LEFT + 3, TOP + 2, "Press any key to see what the keyboard gives.");
    put_text(LEFT + 3, TOP + 6, "Before it:");
    put_text(LEFT + 3, TOP + 8, "Esc twice in a row ends.");
}

// The wait of get_char, keeping AL and AH apart for the display.
REGS read_key() {
    REGS r{};
    r.x.ax = pc::wait_key_word();
    return r;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--help") == 0) {
        std::puts("usage: showkeys\nShows the key code, AL and AH of every key. Esc twice ends.");
        return 0;
    }
    terminal::attach("showkeys");
    clrscr();
    draw_frame();
    set_xy(0, 24);
    int escapes = 0;
    int earlier[HISTORY] = {}; // newest first; 0 for none yet
    int last = 0;
    while (escapes < 2) {
        const REGS r = read_key();
        const int code = r.h.al != 0 ? r.h.al : 256 + r.h.ah;
        escapes = code == KEY_ESC ? escapes + 1 : 0;
        char line[64];
        std::snprintf(line, sizeof line, "key code %3d   AL %02X   AH %02X      ", code, r.h.al,
                      r.h.ah);
        put_text(LEFT + 3, TOP + 4, line);
        if (last != 0) {
            for (int i = HISTORY - 1; i > 0; --i)
                earlier[i] = earlier[i - 1];
            earlier[0] = last;
        }
        last = code;
        std::string list;
        for (const int e : earlier)
            if (e != 0) list += " " + std::to_string(e);
        std::snprintf(line, sizeof line, "%-44s", list.c_str());
        put_text(LEFT + 14, TOP + 6, line);
    }
    clrscr();
    return 0;
}
