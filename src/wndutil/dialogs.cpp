// The three dialogs; each window lives for one call.
#include <cstdlib>
#include <cstring>

#include <quorvandine/console.h>
#include <quorvandine/fatal.h>
#include <quorvandine/wndutil.h>

namespace {

int text_length(const char* s) {
    return static_cast<int>(std::strlen(s));
}

} // namespace

void errwind(const char* str) {
    if (str == nullptr) pc::misuse("errwind", "the message is a null pointer");
    txtwnd wnd;
    const int len = text_length(str);
    if (wnd.establish_window((80 - len) / 2, 21, len + 2, 3) != 0) pc::fatal("Out of memory\n");
    wnd.wframe();
    wnd.wnd_title("Error");
    wnd.display_wnd();
    wnd.wnd_write(str);
    get_char();
}

int wants_to_quit() {
    txtwnd wnd;
    if (wnd.establish_window(20, 22, 40, 3) != 0) pc::fatal("Out of memory\n");
    wnd.display_wnd();
    wnd.wnd_write(" Do you realy want to quit... (Y/N) ");
    return get_YN() == 'Y' ? 1 : 0;
}

void exitpro(const char* mes) {
    if (mes == nullptr) pc::misuse("exitpro", "the message is a null pointer");
    txtwnd wnd;
    const int len = text_length(mes);
    if (wnd.establish_window((80 - len) / 2, 10, len + 2, 3) != 0) {
        // An abnormal end, not fatal()'s status 1: returning would read as
        // the answer No, and status 1 stays the mark of a failed set-up.
        pc::con_puts("Out of memory");
        std::abort();
    }
    wnd.wnd_title("Say Good bye");
    wnd.wnd_color(18, 18, 18);
    wnd.display_wnd();
    wnd.wnd_write(mes);
    if (get_YN() == 'Y') std::exit(0);
}
