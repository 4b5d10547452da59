#!/usr/bin/env bash
# The key viewer in a real terminal: its frame, the key codes a terminal's
# keys give, and the terminal given back after it ends, also by Ctrl-C.
. "$(dirname "$0")/lib.sh"

start "LANG=C.UTF-8 $RUN $BUILD/showkeys"
check "frame drawn with box-drawing glyphs" wait_for "┌──────────────────────── Key view"
check "bottom corners" wait_for "└──────"
for pair in "Left:key code 331" "BTab:key code 271" "DC:key code 339" "a:key code  97" "M-x:key code 301"; do
    keys "${pair%%:*}"
    check "${pair%%:*} gives ${pair#*:}" wait_for "${pair#*:}"
done
keys Escape
check "Esc gives 27" wait_for "key code  27"
keys Escape
check "two Esc end it with status 0" test "$(wait_status)" = 0
check "terminal modes restored after exit" modes_restored
stop

start "LANG=C.UTF-8 $RUN $BUILD/showkeys"
wait_for "Key view" >/dev/null
keys C-c
check "Ctrl-C ends it with status 130" test "$(wait_status)" = 130
check "terminal modes restored after Ctrl-C" modes_restored
stop

finish
