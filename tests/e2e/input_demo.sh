#!/usr/bin/env bash
# Line input and the shell escape in a real terminal.
. "$(dirname "$0")/lib.sh"

start "LANG=C.UTF-8 COMSPEC=/bin/sh $RUN $BUILD/input_demo"
check "name asked with its default" wait_for "Ada"
check "prompt as the title" wait_for " Your name "
literal "Grace"
keys BSpace Enter
check "number asked with its default" wait_for "1234"
keys Right BSpace Enter
check "both shown back" wait_for "Name: Grac"
check "number edited" wait_for "Number: 234"
check "tabs of writes" wait_for "writes: through the     BIOS"
check "scrolled at the bottom" wait_for "teletype line 12, scrolling at the bottom"
keys x
check "shell message on row 0" wait_for "Type exit to return to the input demo."
# The shell's prompt goes to standard error, which the harness keeps in a
# file: wait for the shell process itself.
shell_running() {
    local demo
    demo=$(pgrep -P "$(t display -p -t t '#{pane_pid}')" -f input_demo | head -n 1)
    [ -n "$demo" ] && pgrep -P "$demo" >/dev/null
}
check "the shell runs" poll shell_running
literal "exit 3"
keys Enter
check "status of the shell shown" wait_for "The shell returned 3."
keys x
check "ends with status 0" test "$(wait_status)" = 0
check "terminal modes restored" modes_restored
stop
finish
