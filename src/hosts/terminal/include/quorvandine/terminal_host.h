// The real terminal as the PC's screen and keyboard, through ncursesw.
#pragma once

#include <quorvandine/attach.h>

namespace terminal {

// Whether attach would take the terminal over: standard input and output are
// a terminal, TERM names one that can address the cursor (or one without a
// description, which attach runs with the nearest one there is), and no host
// is attached yet. Changes nothing: a program may ask first and use another
// host when the answer is false.
bool available();

// Takes over the terminal and attaches it to the PC, or says why not and
// changes nothing a program would notice: already_attached when a host has
// the PC (every host refuses a second attach with the same message),
// unavailable when standard input or output is not a terminal or TERM names
// none that can address the cursor, failed when curses cannot set it up. A
// TERM without a description of its own runs with the nearest one
// (xterm-256color for xterm's kin, screen for screen's and tmux's, else
// vt100), named on standard error when the program ends. The terminal is
// given back however the program ends.
hosts::AttachResult try_attach(const char* program_name);

// The screen-reader mode, for attaching later: the terminal shows, line
// by line, what a screen reader in it is to say (each new window's text,
// each listing page, the box the cursor is in with its name and what it
// holds, the end) instead of the page; the environment variable
// QUORVANDINE_SCREEN_READER, set to anything but "" or "0", asks for it too.
// Off, the terminal shows the page.
void use_screen_reader(bool on);

// try_attach, and when it fails "program_name: why" on standard error and
// exit status 1, through the ordinary end (a terminal taken is given back
// first).
void attach(const char* program_name);

} // namespace terminal
