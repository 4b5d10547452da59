// One equation solved from the command line, without the screen:
// quorvandine A B C LOW HIGH.
#pragma once

// The usage line of this form, for --help and the error messages.
extern const char command_line_usage[];

// Solves a·x + b·y = c for the `count` arguments in `args` (those after the
// program's name) and writes the listing's lines to `out`, one per line,
// without the screen's leading blank line, pauses or prompts. Each argument is
// an optional minus sign and digits, at most six characters: stricter than a
// box, which reads `12ab` as 12, so a script's typing error is refused, not
// solved. Returns the exit status: 0 when solved (no lines when
// no solution lies between the bounds); 1 with the form's failure message on
// `err` when there is no solution, or with a message when `out` cannot be
// written (none when its reader has gone: a closed pipe ends it quietly);
// 2 with one line on `err` naming the argument that is missing, not such a
// number, or one too many.
int command_line(int count, const char* const args[], int out, int err);
