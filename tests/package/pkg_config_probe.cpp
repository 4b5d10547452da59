// A one-file program built with only `pkg-config --cflags --libs quorvandine`:
// a framed window drawn on the test host, read back from the screen.
#include <cstdio>
#include <cstring>
#include <memory.h> // the C library's, not one of ours

#include <quorvandine/headless_host.h>
#include <quorvandine/txtwnd.h>

int main() {
    headless::HeadlessHost host;
    txtwnd wnd;
    if (wnd.establish_window(10, 5, 20, 4) != 0) return 1;
    wnd.display_wnd();
    wnd.wprintf("linked");
    char cell[8];
    std::memset(cell, 0, sizeof cell);
    const std::string text = host.text(11, 6, 6);
    std::memcpy(cell, text.data(), text.size() < 7 ? text.size() : 7);
    if (std::strcmp(cell, "linked") != 0) {
        std::fprintf(stderr, "the window shows '%s', not 'linked'\n", cell);
        return 1;
    }
    std::puts("probe: the window shows 'linked'");
    return 0;
}
