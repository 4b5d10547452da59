#!/usr/bin/env bash
# The keypad-transmit and cursor-key modes as tmux sees them: on while the
# program has the terminal (in the form, after Ctrl-Z and fg, after the
# shell escape), off while a shell or a child has it, off at the end. The
# keypad stays numeric (even after a program left it in its application
# mode) where TMUX is unset, as in any other terminal; inside tmux (TMUX
# set) it is in its application mode, in which tmux sends its keypad Enter
# as Enter.
. "$(dirname "$0")/lib.sh"

mkdir -p "$DIR/home"
form_line='Solve                     ______x + ______y = ______'
flags() { t display -p -t t '#{keypad_flag}#{keypad_cursor_flag}'; }
flags_are() { [ "$(flags)" = "$1" ]; }

for term in xterm-256color screen; do
    t -f "$DIR/tmux.conf" new-session -d -x 80 -y 25 -s t \
        "env -i PATH=$PATH HOME=$DIR/home TERM=$term LANG=C.UTF-8 bash --norc --noprofile -i"
    wait_for "bash-" >/dev/null
    literal "PS1='$ '; printf '\\033='; $RUN $BUILD/quorvandine"
    keys Enter
    wait_for "Press any key" >/dev/null
    keys x
    wait_for "$form_line" >/dev/null
    check "$term: TMUX unset: in the form the cursor keys on, the keypad numeric" poll flags_are 01
    keys C-z
    wait_for "Stopped" >/dev/null
    check "$term: suspended, both off for the shell" poll flags_are 00
    literal "fg"
    keys Enter
    wait_for "$form_line" >/dev/null
    check "$term: after fg, the cursor keys on again, the keypad numeric" poll flags_are 01
    keys 4
    check "$term: ...and the form takes keys" wait_for "4_____x"
    keys Escape
    wait_for "Do you realy want to quit" >/dev/null
    keys y
    wait_for "$ " >/dev/null
    check "$term: after the end, both off" poll flags_are 00
    stop

    start "env HOME=$DIR/home TERM=$term LANG=C.UTF-8 COMSPEC=/usr/bin/cat $RUN $BUILD/input_demo"
    wait_for "Ada" >/dev/null
    keys Enter
    wait_for "1234" >/dev/null
    keys Enter
    wait_for "teletype line 11, scrolling at the bottom" >/dev/null
    check "$term: inside tmux: before the shell escape, both on" poll flags_are 11
    keys x
    wait_for "Type exit to return to the input demo." >/dev/null
    check "$term: while the child runs, both off" poll flags_are 00
    keys C-d
    wait_for "The shell returned 0." >/dev/null
    check "$term: after the shell escape, both on again" poll flags_are 11
    keys x
    check "$term: the demo ends with status 0" test "$(wait_status)" = 0
    check "$term: and leaves both off" flags_are 00
    stop
done

# Descriptions whose smkx has no application keypad of its own (kitty's sets
# the cursor keys only, the Linux console's nothing): inside tmux the keypad
# is put in it all the same, so that the keypad's Enter solves, and taken out
# again at the end.
for term in xterm-kitty linux; do
    t -f "$DIR/tmux.conf" new-session -d -x 80 -y 25 -s t \
        "env HOME=$DIR/home TERM=$term LANG=C.UTF-8 bash --norc --noprofile -i"
    wait_for "bash-" >/dev/null
    literal "PS1='$ '; $RUN $BUILD/quorvandine; echo status \$?"
    keys Enter
    wait_for "Press any key" >/dev/null
    keys x
    wait_for "$form_line" >/dev/null
    check "$term: inside tmux: the keypad in its application mode" poll eval '[ "$(flags | cut -c1)" = 1 ]'
    keys 3 Tab 5 Tab 7 Tab 0 Tab 2 0 KPEnter
    check "$term: the keypad's Enter solves" wait_for "x = 19, y = -10"
    keys Escape
    wait_for "Do you realy want to quit" >/dev/null
    keys y
    check "$term: the end: status 0" wait_for "status 0"
    check "$term: and leaves both off" poll flags_are 00
    stop
done

finish
