// The terminal's modes and the program's signals, in one place: every mode
// the host sets (curses' input modes, flow control and the quit character
// off, the cursor-key mode with the keypad numeric, Alt as Esc where the
// terminal has an 8-bit Alt, the cursor's colour where
// it would not show, the scroll region) and the bytes that undo them; every signal handler (suspend
// and resume, resize, hang-up and the fatal signals). A handler writes only prepared bytes and
// restores the saved termios, which is safe in a signal handler.
#pragma once

#include <string>

namespace terminal {

// Before curses: saves the terminal's modes and the bytes that undo the
// program's screen settings (from the terminal description just set up),
// catches the signals that end a program so that they restore both first, and
// catches the resize signal, so that curses leaves it to us and it wakes the
// wait (wake_fd).
void remember_terminal();

// The program gave the terminal back itself; the signals end it plainly again.
void forget_terminal();

// After curses is set up: its input modes (no echo, keys at once), no flow
// control or quit character, CR and LF as typed; saved as curses' program
// mode; the keypad modes on; the suspend handler wrapped so that a suspend
// undoes the modes and a resume sets them again and wakes the wait.
void enter_modes();

// The keypad modes (the description's smkx, but with the keypad numeric, so
// that NumLock tells digits from moves, except inside tmux; and rmkx), Alt
// as Esc (mode 1036 saved and set, then restored, where the description has
// an 8-bit meta mode) and the cursor's colour
// (light grey where the terminal draws its cursor in a dark default
// foreground, and the terminal's own again), written at once. Off before the
// terminal is lent or given back, on again when it is taken back; an end by
// a signal gives both back too.
void keypad_modes(bool on);

// A child runs: a suspend stops and continues the program without a word,
// so the child keeps the terminal as it left it. And back afterwards.
void lend_suspend();
void take_suspend_back();

// Bytes written before the others when the terminal is given back by a
// signal (a suspend too): they give a terminal taller than curses knows its
// whole scroll region back. Empty at first; a string too long for the
// prepared room leaves it empty.
void remember_scroll_region(const std::string& bytes);

// The terminal's rows as it reports them (0: unknown). On the normal screen
// an end by a signal then leaves the cursor at the start of the last row, as
// curses' own end does, so that the shell's prompt comes below the page
// rather than over it; the alternate screen puts the cursor back itself.
void remember_rows(int rows);

// Whether an abort leaves the shown page on the normal screen, as an
// ordinary end does, so that the message printed before it stays readable.
void leave_page_on_abort(bool leave);

// Readable after a resize or a resume: poll it beside the terminal, then
// take_wakeups(). -1 before remember_terminal.
int wake_fd();
// Empties the wake-up descriptor; true when something had woken it.
bool take_wakeups();

} // namespace terminal
