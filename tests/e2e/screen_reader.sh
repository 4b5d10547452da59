#!/usr/bin/env bash
# The screen-reader mode as the terminal shows it (what a screen reader there
# reads as it comes): the words a line each, the box's line rewritten in
# place with the cursor in it, the last row kept empty as the lines scroll,
# no frame or mask character, the end said; the environment variable as the
# option, and without either the screen as it is.
. "$(dirname "$0")/lib.sh"

FRAMES='[─│┌┐└┘═║╔╗╚╝]|__'
no_frames() { ! screen | grep -qE "$FRAMES"; }
last_row_empty() { [ -z "$(row $((${ROWS:-25} - 1)))" ]; }
# at COL ROW: the cursor there; on_row ROW: on that row.
at() { [ "$(cursor)" = "$1,$2" ]; }
on_row() { [ "$(cursor | cut -d, -f2)" = "$1" ]; }
on_col() { [ "$(cursor | cut -d, -f1)" = "$1" ]; }
screen_has_frames() { screen | grep -qE "$FRAMES"; }
# line_of TEXT: the row that holds exactly TEXT.
line_of() { screen | grep -nxF -- "$1" | tail -n 1 | cut -d: -f1 | awk '{ print $1 - 1 }'; }

start "LANG=C.UTF-8 $RUN $BUILD/quorvandine --screen-reader"
check "--screen-reader: the banner as words on the first row" wait_for "QUORVANDINE. Solves a*x + b*y = c"
check "the banner's last words" wait_for "Press any key"
keys x
check "the form's lines as a sentence" wait_for "Solve blank x + blank y = blank. For x values in the range blank < x < blank"
check "the box the cursor is in" wait_for "Solve, box a, empty"
keys 1 2
check "the box's line rewritten as it is typed into" wait_for "Solve, box a, holds 12"
check "the box's line once" test "$(screen | grep -c 'Solve, box a')" = 1
row_a=$(line_of "Solve, box a, holds 12")
check "the cursor after the 2" poll at 22 "$row_a"
keys Left
check "Left: the cursor on the 2" poll at 21 "$row_a"
keys BSpace
check "Backspace: what remains" wait_for "Solve, box a, holds 2"
check "Backspace: the cursor on the 2" poll at 20 "$row_a"
keys Tab
check "Tab: the next box on a line of its own" wait_for "Solve, box b, empty"
keys BTab
check "Shift-Tab: back, with what it holds" wait_for "Solve, box a, holds 2"
check "Shift-Tab: the cursor on that line" poll on_row "$(( row_a + 2 ))"
keys Escape
check "Esc: the quit question" wait_for "Do you realy want to quit... (Y/N)"
keys n
check "n: the box again" poll at 19 "$(( row_a + 4 ))"
# Enough lines to scroll: each quit question and box two more (a key
# after Esc waits for the question: sooner it would be Alt with Esc).
lines_of() { screen | grep -cxF -- "$1"; }
more_of() { [ "$(lines_of "$1")" -gt "$2" ]; }
question="Do you realy want to quit... (Y/N)"
for k in 1 2 3 4 5 6; do
    asked=$(lines_of "$question")
    keys Escape
    poll more_of "$question" "$asked" || break
    keys n
    poll on_col 19 || break # after "Solve, box a, empty"
done
check "scrolled: the banner's first row gone" not_shown "QUORVANDINE. Solves"
check "scrolled: the last row still empty" last_row_empty
check "scrolled: the box's line just above it" poll at 19 $(( ${ROWS:-25} - 2 ))
check "no frame or mask character" no_frames
asked=$(lines_of "$question")
keys Escape
poll more_of "$question" "$asked"
keys y
check "y: the end said" wait_for "The program has ended."
check "status 0" test "$(wait_status)" = 0
check "modes restored" modes_restored
check "the screen kept, no other screen" normal_screen
stop

start "LANG=C.UTF-8 QUORVANDINE_SCREEN_READER=1 $RUN $BUILD/quorvandine"
check "QUORVANDINE_SCREEN_READER=1: the banner as words" wait_for "QUORVANDINE. Solves a*x + b*y = c"
stop
start "LANG=C.UTF-8 QUORVANDINE_SCREEN_READER=0 $RUN $BUILD/quorvandine"
check "QUORVANDINE_SCREEN_READER=0: the screen as it is" wait_for "Q U O R V A N D I N E"
check "QUORVANDINE_SCREEN_READER=0: framed" poll screen_has_frames
stop
finish
