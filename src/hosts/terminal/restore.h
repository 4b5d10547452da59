// Giving the terminal back when the program dies by a signal (or is suspended):
// only prepared bytes, the page composed into a static buffer, tcsetattr and
// write, which are safe in a signal handler.
#pragma once

#include <string>

namespace terminal {

// Saves the terminal's modes and the bytes that undo the program's screen
// settings (from the terminal description set up just before), and catches
// the signals that end a program so that they restore both first.
void remember_terminal();

// The program gave the terminal back itself; the signals end it plainly again.
void forget_terminal();

// Bytes written before the others when the terminal is given back by a
// signal (a suspend too): they give a terminal taller than curses knows its
// whole scroll region back. Empty at first; a string too long for the
// prepared room leaves it empty.
void remember_scroll_region(const std::string& bytes);

// Puts the scroll region's give-back before the suspend handler curses has
// installed, if it has one.
void wrap_suspend();

// Whether an abort leaves the shown page on the normal screen, as an
// ordinary end does, so that the message printed before it stays readable.
void leave_page_on_abort(bool leave);

} // namespace terminal
