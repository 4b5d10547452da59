// A program with globals of its own under every name the library keeps in
// its namespaces or its internal headers: with the whole library included
// and linked, each of these must be the program's alone. It shows what its
// own globals hold in a window and ends on a key.
#include <cstdint>
#include <cstdio>
#include <string>

#include <quorvandine/quorvandine.h>

int cell_offset = 1;
const unsigned PAGE_BYTES = 2;
int SCREEN_COLS = 3, SCREEN_ROWS = 4, COLOUR_SEG = 5, MONO_SEG = 6, FA_ARCH = 7, P_WAIT = 8;
int ZERO_FLAG = 9;
struct WORDREGS {
    int mine = 10;
};
struct BYTEREGS {
    int mine = 11;
};
// The same signatures as the library's own had: a global one of its would
// be a second definition at link time.
std::uint16_t wait_key_word() {
    return 12;
}
char32_t cp437_to_unicode(std::uint8_t code) {
    return code;
}
std::string cp437_to_utf8(std::uint8_t) {
    return "13";
}
int unicode_to_cp437(char32_t) {
    return 14;
}
char line_drawing_letter(std::uint8_t) {
    return 'o';
}
char ascii_fallback(std::uint8_t) {
    return 'k';
}
int con_printf(const char*, ...) {
    return 15;
}
int con_puts(const char*) {
    return 16;
}
int con_putchar(int) {
    return 17;
}
unsigned segment_for_mode(int) {
    return 18;
}
bool allocation_allowed() {
    return false;
}
void note_allocation(bool) {}
void note_change() {}
int key_buffer = 19, shown_page_mut = 20;

int main() {
    if (hosts::AttachResult attached = terminal::try_attach("own_globals"); !attached) {
        std::fprintf(stderr, "own_globals: %s\n", attached.message);
        return 2;
    }
    const int sum = cell_offset + static_cast<int>(PAGE_BYTES) + SCREEN_COLS + SCREEN_ROWS +
                    COLOUR_SEG + MONO_SEG + FA_ARCH + P_WAIT + ZERO_FLAG + WORDREGS{}.mine +
                    BYTEREGS{}.mine + wait_key_word() + static_cast<int>(cp437_to_unicode(0)) +
                    std::stoi(cp437_to_utf8(0)) + unicode_to_cp437(0) + con_printf("") +
                    con_puts("") + con_putchar(0) + static_cast<int>(segment_for_mode(0)) +
                    key_buffer + shown_page_mut;
    note_allocation(allocation_allowed());
    note_change();
    txtwnd wnd;
    if (wnd.establish_window(20, 10, 40, 4) != 0) return 1;
    wnd.wframe();
    wnd.wnd_title(" Own globals ");
    wnd.display_wnd();
    // The library's own code page, next to the program's function of the
    // same name: the frame's corner is U+250C there.
    wnd.wprintf("mine: %d %c%c, the library's: %X", sum, line_drawing_letter(0), ascii_fallback(0),
                static_cast<unsigned>(pc::cp437_to_unicode(0xDA)));
    get_char();
    return 0;
}
