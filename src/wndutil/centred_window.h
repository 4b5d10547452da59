// The window of a dialog of the library's own: in the middle of the screen,
// framed, titled and shown.
#pragma once

#include <quorvandine/fatal.h>
#include <quorvandine/machine.h>
#include <quorvandine/txtwnd.h>

namespace quorvandine {

// Establishes `wnd` (`width` x `height`, frame included) centred on the
// screen, draws its frame and then its title (null for none) and shows it.
// Ends the program with "Out of memory" and status 1 when it cannot, as the
// classic dialogs do.
inline void show_centred(txtwnd& wnd, int width, int height, const char* title) {
    if (wnd.establish_window((pc::SCREEN_COLS - width) / 2, (pc::SCREEN_ROWS - height) / 2, width,
                             height) != 0)
        pc::fatal("Out of memory\n");
    wnd.wframe();
    wnd.wnd_title(title);
    wnd.display_wnd();
}

} // namespace quorvandine
