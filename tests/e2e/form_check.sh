#!/usr/bin/env bash
# The sign-up example in a real terminal, at 80 x 25 and 80 x 24 and under
# three terminal types: a wrong age refused, a right one greeted, No ends it
# with the terminal as it was.
. "$(dirname "$0")/lib.sh"

run_once() {
    local rows=$1 term=$2 at="$1 rows, $2"
    ROWS=$rows start "LANG=C.UTF-8 TERM=$term $RUN $BUILD/form_check"
    check "$at: the form shown" wait_for "Sign up"
    check "$at: the opening text" wait_for "Sign-up: type a name, Tab, an age"
    literal Ada
    keys Tab
    literal 4x
    keys Enter
    check "$at: a wrong age refused" wait_for "The age must be a whole number from 1 to 130"
    keys x
    wait_gone "The age must be" > /dev/null
    literal Ada
    keys Tab
    literal 36
    keys Enter
    check "$at: a right one greeted" wait_for "Welcome, Ada, 36 years! Sign up another? (Y/N)"
    keys n
    check "$at: ends with status 0" test "$(wait_status)" = 0
    check "$at: terminal modes restored" modes_restored
    stop
}
run_once 25 xterm-256color
run_once 24 xterm-256color
run_once 25 screen
run_once 24 vt100
finish
