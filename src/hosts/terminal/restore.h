// Giving the terminal back when the program dies by a signal: only prepared
// bytes, tcsetattr and write, which are safe in a signal handler.
#pragma once

namespace terminal {

// Saves the terminal's modes and the bytes that undo the program's screen
// settings (from the terminal description set up just before), and catches
// the signals that end a program so that they restore both first.
void remember_terminal();

// The program gave the terminal back itself; the signals end it plainly again.
void forget_terminal();

} // namespace terminal
