#!/usr/bin/env bash
# The solver in a real terminal, as a user meets it.
. "$(dirname "$0")/lib.sh"

PROGRAM="LANG=C.UTF-8 $RUN $BUILD/quorvandine"
HEADLESS="$RUN $BUILD/tests/headless_screen"
. "$(dirname "$0")/scenario.sh"

start "$PROGRAM"
worked_example
keys 3 Tab 5 Tab 7 Tab 0 Tab 2 0 Enter
wait_for "x = 19, y = -10" >/dev/null
keys Escape
check "quit question" wait_for "Do you realy want to quit... (Y/N)"
check "quit question on row 23" test "$(row 23 | grep -c 'realy')" = 1
keys y
check "status 0 after Y" test "$(wait_status)" = 0
check "terminal modes restored" modes_restored
check "last listing still readable" wait_for "x = 19, y = -10"
stop

notice_at_60_by_20

start "LANG=C.UTF-8 $RUN $BUILD/quorvandine"
wait_for "Press any key" >/dev/null
keys C-c
check "Ctrl-C ends with 130" test "$(wait_status)" = 130
check "terminal modes restored after Ctrl-C" modes_restored
stop

# Signals that end a program give the terminal back first, then end it by
# the same signal.
program_pid() { pgrep -P "$(t display -p -t t '#{pane_pid}')" -f quorvandine | head -n 1; }
for sig in TERM HUP SEGV; do
    start "LANG=C.UTF-8 $RUN $BUILD/quorvandine"
    wait_for "Press any key" >/dev/null
    kill -s "$sig" "$(program_pid)"
    want=$((128 + $(kill -l "$sig")))
    check "SIG$sig ends it with status $want" test "$(wait_status)" = "$want"
    check "terminal modes restored after SIG$sig" modes_restored
    stop
done

start "NO_COLOR=1 LANG=C.UTF-8 $RUN $BUILD/quorvandine"
check "NO_COLOR: banner" wait_for "Press any key"
no_colour() { ! t capture-pane -e -p -t t | grep -qE $'\e\\[[0-9;]*(3|4)[0-7]m'; }
check "NO_COLOR: no colour codes" no_colour
stop

out=$("$RUN" "$BUILD/quorvandine" --help </dev/null)
check "--help without a terminal" test $? -eq 0
check "--help sends the reader to the manual for the keys" grep -q "keys.*man quorvandine" <<<"$out"
check "--version" bash -c "'$RUN' '$BUILD/quorvandine' --version | grep -q '^quorvandine [0-9]'"
"$RUN" "$BUILD/quorvandine" --bogus 2>"$DIR/err"; code=$?
check "unknown argument: status 2 and one line" test "$code" = 2 -a "$(wc -l <"$DIR/err")" = 1
"$RUN" "$BUILD/quorvandine" </dev/null >"$DIR/out" 2>"$DIR/err"; code=$?
check "no terminal: status 1 and one line" test "$code" = 1 -a "$(wc -l <"$DIR/err")" = 1

start "TERM=dumb $RUN $BUILD/quorvandine"
check "TERM=dumb: status 1" test "$(wait_status)" = 1
check "TERM=dumb: one clear line" grep -q "cannot move the cursor" "$DIR/stderr"
stop
for empty in "env -u TERM" "env TERM="; do
    start "$empty $RUN $BUILD/quorvandine"
    check "$empty: status 1" test "$(wait_status)" = 1
    check "$empty: one clear line" grep -q "TERM is not set" "$DIR/stderr"
    stop
done

# A TERM without a description runs with the nearest one, named at the end.
if ! infocmp xterm-kitty >/dev/null 2>&1; then
    start "TERM=xterm-kitty LANG=C.UTF-8 $RUN $BUILD/showkeys"
    check "showkeys, TERM=xterm-kitty: runs" wait_for "Key view"
    keys Escape
    wait_for "key code  27" >/dev/null
    keys Escape
    check "showkeys, TERM=xterm-kitty: status 0" test "$(wait_status)" = 0
    check "showkeys, TERM=xterm-kitty: says it used xterm-256color" \
        grep -q "showkeys: no terminal description for TERM='xterm-kitty'; used 'xterm-256color'" "$DIR/stderr"
    stop
fi
for pair in xterm-kitty:xterm-256color screen.no-such:screen tmux-no-such:screen \
    no-such-terminal:vt100; do
    infocmp "${pair%%:*}" >/dev/null 2>&1 && continue # this machine has that one
    start "TERM=${pair%%:*} LANG=C.UTF-8 $RUN $BUILD/quorvandine"
    check "TERM=${pair%%:*}: runs" wait_for "Press any key"
    keys x
    wait_for "Solve" >/dev/null
    keys Escape
    wait_for "Do you realy want to quit" >/dev/null
    keys y
    check "TERM=${pair%%:*}: status 0" test "$(wait_status)" = 0
    check "TERM=${pair%%:*}: says it used ${pair#*:}" \
        grep -q "no terminal description for TERM='${pair%%:*}'; used '${pair#*:}' instead" "$DIR/stderr"
    stop
done

finish
