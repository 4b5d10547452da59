// The banner.
#include "quorvandine.h"
#include <quorvandine/console.h>
#include <quorvandine/fatal.h>

namespace {

// 20 lines; none longer than 72 characters, so none wraps in the window.
const char banner[] = "                         Q U O R V A N D I N E\n"
                      "\n"
                      "  Solves  a*x + b*y = c  in whole numbers, and lists every solution\n"
                      "  whose x lies strictly between two bounds that you choose.\n"
                      "\n"
                      "  The form asks for a, b and c, then for the two bounds of x.\n"
                      "  Each box takes up to six digits, or a minus sign and five digits.\n"
                      "\n"
                      "     Tab, Shift-Tab    next or previous box\n"
                      "     Left, Right       move within the form\n"
                      "     Del, Backspace    delete under or before the cursor\n"
                      "     Enter             solve (the first box of each line must be filled)\n"
                      "     Esc               leave the form; you are asked whether to quit\n"
                      "\n"
                      "  Solutions are listed 23 to a page as  x = ..., y = ...  pairs.\n"
                      "  Any key shows the next page, Esc ends the listing.\n"
                      "  When there is no solution, a window tells you why.\n"
                      "\n"
                      "\n"
                      "Press any key.............";

} // namespace

// Shows the banner in a window and returns after one key. The window is local, so it has to stay
// in scope until that key arrives; which key it was is ignored, Esc included.
void hello() {
    clrscr();
    txtwnd wnd;
    // The frame takes one cell on each side, leaving 73 columns by 21 rows inside: room for the
    // banner's 20 lines of at most 72 characters.
    if (wnd.establish_window(1, 1, 75, 23) != 0) pc::fatal("\n\rOut of memory\n\r");
    wnd.display_wnd();
    // The banner is itself the format string, so a percent sign added to its text must be doubled.
    wnd.wprintf(banner);
    get_char();
}
