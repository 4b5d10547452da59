#!/usr/bin/env bash
# The pager example in a real terminal, at 80 x 25 and 80 x 24 and under
# three terminal types: paging keys as terminals send them, the find prompt,
# the line-number prompt, quitting with the terminal as it was.
. "$(dirname "$0")/lib.sh"

run_once() {
    local rows=$1 term=$2 at="$1 rows, $2"
    ROWS=$rows start "LANG=C.UTF-8 TERM=$term $RUN $BUILD/pager"
    check "$at: the first page" wait_for "Lines   1- 20 of 200"
    check "$at: the keys' line" wait_for "F find   G go to line   Esc quit"
    keys NPage NPage
    check "$at: PgDn twice" wait_for "Lines  41- 60 of 200"
    keys End
    check "$at: End" wait_for "Lines 181-200 of 200"
    keys Home
    check "$at: Home" wait_for "Lines   1- 20 of 200"
    keys f
    wait_for " Find " > /dev/null
    literal milestone
    keys Enter
    check "$at: find moves to the first line holding the text" wait_for "Lines  25- 44 of 200"
    keys g
    wait_for " Go to line " > /dev/null
    literal 123
    keys Enter
    check "$at: go to line 123" wait_for "Lines 123-142 of 200"
    keys Escape
    wait_for "Do you realy want to quit" > /dev/null
    keys y
    check "$at: ends with status 0" test "$(wait_status)" = 0
    check "$at: terminal modes restored" modes_restored
    stop
}
run_once 25 xterm-256color
run_once 24 xterm-256color
run_once 25 screen
run_once 24 vt100
finish
