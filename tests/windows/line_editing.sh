#!/usr/bin/env bash
# By hand: wine's part in keys lost right after a program's first screen. A
# console program (line_editing.exe) shows a line, and only a second later
# waits on its input; the Unix terminal's own modes are read meanwhile. wine
# keeps the terminal's line editing and echo (icanon, echo) on until the
# program first waits on its console input, so keys typed before that are
# the terminal's to edit: Enter becomes a line feed, Backspace erases, and
# every character is echoed where the terminal's cursor is.
#   WINEPREFIX=... line_editing.sh BUILD_WINDOWS
. "$(dirname "$0")/../e2e/lib.sh"
start "wine $BUILD/tests/windows/line_editing.exe"
tty=$(t display -p -t t '#{pane_tty}')
modes() { stty -F "$tty" -a | grep -o -- '-\?icanon\|-\?echo ' | tr -d ' ' | tr '\n' ' '; }
wait_for "before the wait" >/dev/null
check "shown, not yet waited: the terminal edits lines (modes: $(modes))" \
    eval '[ "$(modes)" = "icanon echo " ]'
wait_for "after the wait" >/dev/null
check "waited: the terminal's line editing off (modes: $(modes))" \
    eval '[ "$(modes)" = "-icanon -echo " ]'
wait_status >/dev/null
stop
finish
