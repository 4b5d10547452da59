// A look as the page's style of an attribute: the foreground and background
// colour classes (PC colour numbers) and the flags of page.js's setStyle.
// No emscripten, so the native tests can hold it to the core's looks.
#pragma once

#include <quorvandine/looks.h>

namespace web {

enum StyleFlags { UNDERLINE = 1, BLINK = 2, INVISIBLE = 4 };

struct PageStyle {
    int fg = 7, bg = 0, flags = 0;
};

inline PageStyle page_style(const hosts::Look& look) {
    return {look.fg, look.bg,
            (look.underline ? UNDERLINE : 0) | (look.blink ? BLINK : 0) |
                (look.invisible ? INVISIBLE : 0)};
}

} // namespace web
