#!/usr/bin/env bash
# Terminal coverage: several terminal types, no UTF-8, resizes, suspend and
# resume, a long paste, and bytes no terminal description knows.
. "$(dirname "$0")/lib.sh"

form_line='Solve                     ______x + ______y = ______'

# Banner, form, a listing, the quit question and status 0, on one terminal.
session() {
    local term=$1 lang=$2
    start "TERM=$term LANG=$lang $RUN $BUILD/quorvandine"
    check "$term $lang: banner" wait_for "Press any key............."
    keys x
    check "$term $lang: form" wait_for "$form_line"
    if [ "$lang" = C ]; then
        # Without UTF-8 the frame goes out in the terminal's line-drawing set
        # (shift-out, then the set's letters), which tmux keeps as such.
        acs_frame() { t capture-pane -e -p -t t | grep -qF $'\x0elqqqqq'; }
        check "$term $lang: form frame in line drawing" acs_frame
    else
        check "$term $lang: form frame in box-drawing glyphs" wait_for "     ┌─────────────────"
    fi
    # While the coloured form is shown: after the end the pane holds the page
    # left on the normal screen, which has no colour on any terminal.
    if [ "$term" = vt100 ]; then
        no_colour() { ! t capture-pane -e -p -t t | grep -qE $'\e\\[[0-9;]*(3|4)[0-7]m'; }
        check "$term: no colour codes at all" no_colour
    fi
    keys 3 Tab 5 Tab 7 Tab 0 Tab 2 0 Enter
    check "$term $lang: listing" wait_for "x = 19, y = -10"
    check "$term $lang: first pair on row 1" test "$(row 1)" = "x = 4, y = -1"
    keys Escape
    check "$term $lang: quit question" wait_for "Do you realy want to quit"
    keys y
    check "$term $lang: status 0" test "$(wait_status)" = 0
    check "$term $lang: modes restored" modes_restored
}

for term in xterm-256color xterm screen tmux-256color linux vt100; do
    session "$term" C.UTF-8
    stop
done
session xterm-256color C
stop

# vt100's descriptions carry padding ("$<2>"): an end by a signal sends them
# prepared, never as text on the page left behind.
start "TERM=vt100 LANG=C.UTF-8 $RUN $BUILD/quorvandine"
wait_for "Press any key............." >/dev/null
keys C-c
check "vt100: Ctrl-C ends with status 130" test "$(wait_status)" = 130
check "vt100: no padding written as text" not_shown '$<'
stop

# Without an alternate screen (the Linux console) the page stays where it is
# at the end: Ctrl-C leaves the cursor on the last row, as an ordinary end
# does, so that the shell's prompt comes below the form, not over it.
for term in linux vt100; do
    t -f "$DIR/tmux.conf" new-session -d -x 80 -y 25 -s t "env -i PATH=$PATH HOME=$DIR TERM=$term LANG=C.UTF-8 bash --norc --noprofile -i"
    wait_for "bash-" >/dev/null
    literal "PS1='END$ '; $RUN $BUILD/quorvandine"
    keys Enter
    wait_for "Press any key............." >/dev/null
    keys x
    wait_for "$form_line" >/dev/null
    keys 4 2
    wait_for "42____x" >/dev/null
    keys C-c
    prompt_at_bottom() { [ "$(row 24)" = 'END$' ]; }
    check "$term: after Ctrl-C the prompt on the last row" poll prompt_at_bottom
    no_prompt_over_form() { ! screen | grep -qE 'END\$ +[^ ]'; }
    check "$term: ...and not over a row of the form" no_prompt_over_form
    stop
done

# Resizes during the form, the listing and a dialog.
start "LANG=C.UTF-8 $RUN $BUILD/quorvandine"
wait_for "Press any key" >/dev/null
keys x
wait_for "$form_line" >/dev/null
keys 1 2
wait_for "12____x" >/dev/null
# Shrinks the terminal to 60 x 20 and back: the notice while small, then the
# screen exactly as it was.
resized_and_back() {
    local before
    before=$(screen)
    t resize-window -t t -x 60 -y 20
    wait_for "needs an 80 x 24 terminal" || return 1
    t resize-window -t t -x 80 -y 25
    wait_screen "$before"
}
check "form redrawn after a resize" resized_and_back
# Narrower than its line, the notice wraps, never cut: its rows, blanks at
# the ends taken off and joined, are the whole sentence.
notice_whole() {
    local joined
    joined=$(screen | tail -n "$2" | sed 's/^ *//; s/ *$//' | tr '\n' ' ')
    [ "${joined% }" = "This program needs an 80 x 24 terminal (this one is $1)" ]
}
for size in 40x10:2 20x10:4 79x3:1; do
    cols=${size%%x*} rest=${size#*x}
    t resize-window -t t -x "$cols" -y "${rest%:*}"
    check "at $cols x ${rest%:*}: the whole notice on ${rest#*:} rows" \
        poll notice_whole "$cols x ${rest%:*}" "${rest#*:}"
done
t resize-window -t t -x 80 -y 25
wait_for "12____x" >/dev/null
keys BSpace BSpace 1 Tab 1 Tab 0 Tab 0 Tab 2 0 0 Enter
wait_for "Press any key to continue" >/dev/null
check "listing redrawn after a resize" resized_and_back
keys Escape
wait_for "Do you realy want to quit" >/dev/null
check "dialog redrawn after a resize" resized_and_back
keys n
check "form after the dialog" wait_for "$form_line"

# A paste of 1000 characters: 499 pairs of a digit and Backspace, then 7 and 9.
hex=""
for i in $(seq 499); do hex="$hex 31 7f"; done
t send-keys -t t -H $hex 37 39
check "paste: nothing lost" wait_for "Solve                     79____x + ______y"

# Unknown escape sequences and invalid UTF-8 are dropped; the byte that
# breaks a sequence off is a key of its own (c3 28 gives the "(").
keys BSpace BSpace
wait_for "$form_line" >/dev/null
t send-keys -t t -H 1b 5b 39 39 7a 1b 5b 3f 31 3b 32 3b 33 78 ff fe c3 28 e2 82 35
check "bad bytes dropped, the next keys taken" wait_for "Solve                     (5____x"
keys Escape
wait_for "Do you realy want to quit" >/dev/null
keys y
check "status 0 after the abuse" test "$(wait_status)" = 0
stop

# Ctrl-Z, then fg from an interactive job-control shell.
t -f "$DIR/tmux.conf" new-session -d -x 80 -y 25 -s t "env -i PATH=$PATH HOME=$DIR TERM=tmux-256color LANG=C.UTF-8 bash --norc --noprofile -i"
wait_for "bash-" >/dev/null
literal "PS1='$ '; $RUN $BUILD/quorvandine"
keys Enter
check "started from bash" wait_for "Press any key............."
keys x
wait_for "$form_line" >/dev/null
keys 4 2
wait_for "42____x" >/dev/null
before=$(screen)
keys C-z
check "suspended" wait_for "Stopped"
literal "fg"
keys Enter
check "redrawn after fg" wait_for "42____x"
check "whole screen as before" wait_screen "$before"
keys Escape
wait_for "Do you realy want to quit" >/dev/null
keys y
check "back at the shell prompt" wait_for "$ "
stop

# A terminal taller than the page: curses only knows the page's rows, yet the
# shell scrolls the whole terminal while the program is suspended and after
# it ended.
t -f "$DIR/tmux.conf" new-session -d -x 100 -y 40 -s t "env -i PATH=$PATH HOME=$DIR TERM=xterm-256color LANG=C.UTF-8 bash --norc --noprofile -i"
wait_for "bash-" >/dev/null
literal "PS1='$ '; $RUN $BUILD/quorvandine"
keys Enter
wait_for "Press any key............." >/dev/null
keys x
wait_for "$form_line" >/dev/null
# The last number on row 38, the prompt below it on the last row.
scrolled_to() { [ "$(screen | sed -n 39p)" = "$1" ] && [ "$(screen | sed -n 40p)" = '$' ]; }
keys C-z
wait_for "Stopped" >/dev/null
literal "seq 100 160"
keys Enter
check "40 rows, suspended: the shell scrolls the whole terminal" poll scrolled_to 160
literal "fg"
keys Enter
wait_for "$form_line" >/dev/null
keys Escape
wait_for "Do you realy want to quit" >/dev/null
keys y
wait_for "$ " >/dev/null
literal "seq 200 260"
keys Enter
check "40 rows, after the end: the shell scrolls the whole terminal" poll scrolled_to 260
stop

finish
