// One line of text or one number typed into an established window, whose
// title becomes the prompt.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include <mem_new.h>
#include <quorvandine/console.h>
#include <quorvandine/fatal.h>
#include <quorvandine/txtwnd.h>

namespace {

void cursor_to(const txtwnd& w) {
    set_xy(w.tx + w.cx, w.ty + w.cy);
}

// Removes the character at `at` of `text`, shows the rest again from the
// window cursor with a blank after it, and puts the cursor back.
void close_gap(txtwnd& w, char* text, int at) {
    std::memmove(text + at, text + at + 1, std::strlen(text + at + 1) + 1);
    const int col = w.cx;
    for (const char* p = text + at; *p != '\0'; ++p)
        w.wput_char(static_cast<unsigned char>(*p));
    w.wput_char(' ');
    w.cx = col;
}

} // namespace

char* txtwnd::get(const char* prompt, int len, const char* dflt) {
    if (dflt == nullptr)
        pc::misuse("txtwnd::get", "the default text is a null pointer (\"\" for none)");
    len = std::max(len, 0); // a negative length asks for no text at all
    char* str = pc::mem_new<char>(static_cast<std::size_t>(len) + 1);
    if (str == nullptr) {
        // An abnormal end, not fatal()'s status 1: null would read as Esc,
        // and status 1 stays the mark of a failed set-up.
        pc::con_printf("Out of memory\n");
        std::abort();
    }
    std::strncpy(str, dflt, static_cast<std::size_t>(len));
    hide_wnd();
    wnd_title(prompt);
    display_wnd();
    int n = 0;
    while (n < width - 2 && str[n] != '\0')
        wput_char(static_cast<unsigned char>(str[n++]));
    cursor_to(*this);
    int key = get_char();
    if (key < 128 && key != KEY_ENTER && key != KEY_BS) { // typing replaces the default
        clear_wnd();
        std::memset(str, 0, static_cast<std::size_t>(len));
        n = 0;
        cx = 1;
    }
    while (key != KEY_ENTER && n < len) {
        if (key == KEY_BS) {
            if (n > 0) {
                --n;
                --cx;
                close_gap(*this, str, n);
            }
        } else if (key == KEY_RIGHT_ARROW) {
            if (str[n + 1] != '\0') {
                ++n;
                ++cx;
            }
        } else if (key == KEY_LEFT_ARROW) {
            if (n > 0) {
                --n;
                --cx;
            }
        } else if (key == KEY_ESC) {
            pc::mem_delete(str);
            return nullptr;
        } else if (key < 128) {
            str[n++] = static_cast<char>(key);
            wput_char(key);
        }
        cursor_to(*this);
        key = get_char();
    }
    return str;
}

long txtwnd::get(const char* prompt, int digits, long dflt) {
    // Room for any default ("-9223372036854775808"); typing stays within 15.
    char buf[std::numeric_limits<long>::digits10 + 3] = {};
    int count = 0;
    // The field must fit its buffer and lie inside the frame, and whatever
    // is typed must fit a long: 9 digits where a long has 32 bits.
    constexpr int long_digits = std::numeric_limits<long>::digits10;
    digits = std::max(1, std::min({digits, 15, long_digits, width - 2}));
    wnd_title(prompt);
    display_wnd();
    std::snprintf(buf, sizeof buf, "%ld", dflt);
    color |= 0x48;
    wnd_color(tcolor, bcolor, color);
    const int field = (width - digits) / 2;
    cx = field;
    wnd_write(buf);
    cx = field;
    int key = 0;
    do {
        cursor_to(*this);
        key = get_char();
        if (key == KEY_ESC) {
            buf[0] = '\0';
            break;
        }
        if (key == KEY_BS) {
            if (count > 0) {
                --count;
                --cx;
                close_gap(*this, buf, count);
                buf[sizeof buf - 1] = '\0';
            }
        } else if (key == KEY_RIGHT_ARROW) {
            if (count + 1 < static_cast<int>(sizeof buf) && buf[count + 1] != '\0') {
                ++count;
                ++cx;
            }
        } else if (key == KEY_LEFT_ARROW) {
            if (count > 0) {
                --count;
                --cx;
            }
        } else if (key >= '0' && key <= '9' && count < digits) {
            buf[count++] = static_cast<char>(key);
            wput_char(key);
        }
    } while (key != KEY_ENTER);
    color &= 0xBF;
    wnd_color(tcolor, bcolor, color);
    // A digit typed into a long default can still pass the limits (a 9 over
    // the 2 of 2147483647): strtol stops at them, where atol is undefined.
    return std::strtol(buf, nullptr, 10);
}
