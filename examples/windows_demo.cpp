// A tour of the text windows: every frame style, a title, colours, a shadow,
// tab stops, wrapping and scrolling, one step per key; then the windows go in
// reverse order and the screen is as it began.
#include <quorvandine/console.h>
#include <quorvandine/lowlevel.h>
#include <quorvandine/terminal_host.h>
#include <quorvandine/txtwnd.h>

namespace {

// Fills the screen with two alternating rows of text, so that whatever a window covers, and what
// returns once it is hidden, shows up against a regular pattern.
void backdrop() {
    clrscr();
    for (int row = 0; row < 25; ++row)
        pc::con_printf("%s", row % 2 == 0 ? "Windows demo: press a key for each step. "
                                            "Everything below comes back at the end.\n"
                                          : ". . . . . . . . . . . . . . . . . . . . . . . . . "
                                            ". . . . . . . . . . . . . .\n");
    set_xy(0, 24);
}

} // namespace

int main() {
    terminal::attach("windows_demo");
    backdrop();
    get_char();

    // Declared outside the loop so that all five windows stay alive together until the hiding
    // steps at the end.
    txtwnd styles[5];
    static const char* names[5] = {" single ", " double ", " mixed ", " mixed 2 ", " blocks "};
    for (int i = 0; i < 5; ++i) {
        txtwnd& w = styles[i];
        // Each window starts 6 columns right of and 3 rows below the one before, so neighbours
        // overlap: style 0 takes columns 2..25 and rows 1..6, style 1 columns 8..31 and rows 4..9.
        w.establish_window(2 + i * 6, 1 + i * 3, 24, 6);
        w.border = i;
        w.wnd_color(0x1E, i == 1 ? 0x1F : 0x1B, 0x17);
        w.wframe();
        w.wnd_title(names[i]);
        w.display_wnd();
        w.wprintf("Frame style %d\n", i);
        get_char();
    }

    txtwnd green;
    green.establish_window(40, 3, 30, 8);
    green.wnd_title(" Say Good bye ");
    green.wnd_color(0x12, 0x12, 0x12);
    green.display_wnd();
    green.wnd_shadow();
    green.wnd_write("Green on blue, with a shadow.\n\tTab\tstops\tevery\t4\n");
    get_char();
    // The 99 characters need at least four rows in a window 30 columns wide, on top of what the
    // previous write left there.
    green.wnd_write("Long text wraps at the right edge and the window scrolls at the "
                    "bottom, line after line after line.");
    get_char();

    txtwnd bright;
    bright.establish_window(46, 14, 28, 5);
    bright.wnd_title(" Bright ");
    bright.wnd_color(0x4F, 0x4E, 0x4F);
    bright.wframe();
    // The window keeps the title pointer it was given, so the same text can be set again after
    // wframe.
    bright.wnd_title(bright.title);
    bright.display_wnd();
    bright.wnd_write("Yellow frame on red.\nA key hides us all.");
    get_char();

    // Windows go newest first because they overlap: bright covers columns 46..49 of style 4, and
    // green covers a corner of style 3.
    bright.hide_wnd();
    get_char();
    green.hide_wnd();
    for (int i = 4; i >= 0; --i)
        styles[i].hide_wnd();
    get_char();
    return 0;
}
