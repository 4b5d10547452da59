#!/usr/bin/env bash
# The shell escape in a real terminal, however the child ends: a shell killed
# by a signal, a child stopped and continued from the outer shell, and where
# the child starts, with and without an alternate screen.
. "$(dirname "$0")/lib.sh"

mkdir -p "$DIR/home" # no start-up files of the user's for the shells

# The demo of the pane's session, and whether it has a child running. Its
# command line, not its name: under a cross build's qemu-user the process is
# qemu's, the demo after qemu's options.
demo_pid() {
    pgrep -s "$(t display -p -t t '#{pane_pid}')" -f '^([^ ]*qemu[^ ]* .* )?[^ ]*/input_demo( |$)' | head -n 1
}
child_running() { local d; d=$(demo_pid); [ -n "$d" ] && pgrep -P "$d" >/dev/null; }
cursor_at() { [ "$(t display -p -t t '#{cursor_x},#{cursor_y}')" = "$1" ]; }
stopped() { ps -o stat= -p "$(demo_pid)" | grep -q T; }
not_stopped() { ! stopped; }
count_is() { [ "$(screen | grep -cx -- "$1")" = "$2" ]; }
row_is() { [ "$(screen | sed -n "$(($1 + 1))p")" = "$2" ]; }

# CPU ticks the process used over one second: a measurement, not a wait.
ticks_in_a_second() {
    local before after
    before=$(awk '{print $14 + $15}' "/proc/$1/stat") || return 1
    sleep 1
    after=$(awk '{print $14 + $15}' "/proc/$1/stat") || return 1
    echo $((after - before))
}
idle() { local n; n=$(ticks_in_a_second "$(demo_pid)") && [ "$n" -le 5 ]; }

# A demo that lost its terminal may outlive the server: end it too.
end_part() {
    local d
    d=$(demo_pid)
    stop
    [ -z "$d" ] || kill -9 "$d" 2>/dev/null
}

# Through the two questions of the demo to the key that starts the shell.
to_the_shell() {
    check "$1: name asked" wait_for "Ada"
    keys Enter
    check "$1: number asked" wait_for "1234"
    keys Enter
    check "$1: the shell is offered" wait_for "teletype line 11, scrolling at the bottom"
    keys x
    check "$1: the message shown" wait_for "Type exit to return to the input demo."
    check "$1: the child runs" poll child_running
}

# An interactive bash takes the terminal for its own group; killed, it never
# gives it back. Its prompt and echo go to standard error: keep that on the
# terminal, or bash is not interactive.
start "env HOME=$DIR/home LANG=C.UTF-8 COMSPEC=/bin/bash sh -c 'exec $RUN $BUILD/input_demo 2>&1'"
to_the_shell "bash"
literal 'echo shell-$((6 * 7))'
keys Enter
check "bash: reads its keys" wait_for "shell-42"
literal 'kill -9 $$'
keys Enter
check "bash killed: the demo comes back" wait_for "The shell returned -1."
check "bash killed: waits for a key without using the CPU" idle
keys x
check "bash killed: answers the key and ends with status 0" test "$(wait_status)" = 0
check "bash killed: terminal modes restored" modes_restored
end_part

# A child without job control, stopped with Ctrl-Z and continued with fg from
# an interactive outer shell: the demo's screen and modes stay away, so the
# child's Ctrl-D still ends it.
start "env HOME=$DIR/home LANG=C.UTF-8 PS1=outer: sh -c 'exec bash --norc --noprofile -i 2>&1'"
check "cat: the outer shell's prompt" wait_for "outer:"
literal "COMSPEC=/usr/bin/cat $RUN $BUILD/input_demo"
keys Enter
to_the_shell "cat"
literal "hello"
keys Enter
check "cat: echoes a line" poll count_is hello 2
keys C-z
check "cat: Ctrl-Z stops the demo" poll stopped
check "cat: the outer shell reports it" wait_for "Stopped"
literal "fg"
keys Enter
# Typed before the continued cat reads, the line would meet the outer
# shell's modes, not the ones cat runs with.
check "cat: fg continues the demo" poll not_stopped
literal "again"
keys Enter
check "cat: continued in its own modes" poll count_is again 2
check "cat: continued on the normal screen" normal_screen
keys C-d
check "cat: Ctrl-D ends it and the demo comes back" wait_for "The shell returned 0."
keys x
literal 'echo demo-status=$?'
keys Enter
check "cat: the demo ended with status 0" wait_for "demo-status=0"
end_part

# The child goes on where the message left the cursor: row 2, below a blank
# line, on terminals with an alternate screen and without, 25 rows or 24.
for setting in tmux-256color:25 vt100:25 linux:25 xterm-256color:24; do
    term=${setting%:*}
    rows=${setting#*:}
    start "env TERM=$term LANG=C.UTF-8 COMSPEC=/usr/bin/cat $RUN $BUILD/input_demo"
    [ "$rows" = 25 ] || t resize-window -t t -x 80 -y "$rows"
    to_the_shell "$term $rows rows"
    check "$term $rows rows: the child starts below the message" cursor_at 0,2
    check "$term $rows rows: on the normal screen" normal_screen
    literal "hello"
    keys Enter
    check "$term $rows rows: the child's text from there" poll row_is 2 hello
    check "$term $rows rows: the message stays above it" row_is 0 "Type exit to return to the input demo."
    keys C-d
    check "$term $rows rows: the demo comes back" wait_for "The shell returned 0."
    keys x
    check "$term $rows rows: ends with status 0" test "$(wait_status)" = 0
    end_part
done
finish
