// The one table of attributes, and the page's styles held to it for all 256
// attributes in both modes (the terminal's and the console's are held to it
// in their own tests).
#include <gtest/gtest.h>

#include "page_style.h"
#include <quorvandine/looks.h>

namespace {

using hosts::Look;
using hosts::look_for;

TEST(Looks, ColourModesAreTheAttributesBits) {
    for (int a = 0; a < 256; ++a) {
        const Look l = look_for(static_cast<std::uint8_t>(a), false);
        EXPECT_EQ(l, (Look{a & 15, (a >> 4) & 7, (a & 0x80) != 0, false, false})) << a;
    }
}

TEST(Looks, ModeSevenAsTheMonochromeAdapter) {
    struct Case {
        int attr;
        Look want; // fg, bg, blink, underline, invisible
    };
    const Case cases[] = {
        {0x07, {7, 0, false, false, false}}, {0x0F, {15, 0, false, false, false}},
        {0x70, {0, 7, false, false, false}}, {0x78, {0, 7, false, false, false}},
        {0xF0, {0, 7, true, false, false}},  {0xF8, {0, 7, true, false, false}},
        {0x01, {7, 0, false, true, false}},  {0x09, {15, 0, false, true, false}},
        {0x71, {7, 0, false, true, false}},  {0x00, {0, 0, false, false, true}},
        {0x08, {0, 0, false, false, true}},  {0x80, {0, 0, true, false, true}},
        {0x88, {0, 0, true, false, true}},   {0x1F, {15, 0, false, false, false}},
        {0x17, {7, 0, false, false, false}}, {0x47, {7, 0, false, false, false}},
        {0x40, {7, 0, false, false, false}}, {0x87, {7, 0, true, false, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(look_for(static_cast<std::uint8_t>(c.attr), true), c.want) << std::hex << c.attr;
}

// What page.js is given for an attribute, read back as a look.
Look page_look(const web::PageStyle& s) {
    return {s.fg, s.bg, (s.flags & web::BLINK) != 0, (s.flags & web::UNDERLINE) != 0,
            (s.flags & web::INVISIBLE) != 0};
}

TEST(Looks, ThePagesStylesAreTheLooks) {
    for (bool mono : {false, true})
        for (int a = 0; a < 256; ++a) {
            const Look want = look_for(static_cast<std::uint8_t>(a), mono);
            EXPECT_EQ(page_look(web::page_style(want)), want) << a << (mono ? " mode 7" : "");
        }
}

} // namespace
