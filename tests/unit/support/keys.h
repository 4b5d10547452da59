// The key codes the tests press, as get_char returns them. The ones the
// system binds are lowlevel.h's own; these few more are keys the tests use
// to show that a wait or a form passes them over.
#pragma once

#include <quorvandine/lowlevel.h>

constexpr int KEY_EXTENDED = 256; // 256 + scan code 0
constexpr int KEY_F1 = 256 + 59;
constexpr int KEY_F10 = 256 + 68;
constexpr int KEY_HOME = 256 + 71;
constexpr int KEY_UP_ARROW = 256 + 72;
constexpr int KEY_END = 256 + 79;
constexpr int KEY_DOWN_ARROW = 256 + 80;
constexpr int KEY_ALT_X = 256 + 45;
