#!/usr/bin/env bash
# The form demo in a real terminal: the editing keys as a terminal sends them,
# the strings handed over, and the terminal restored after the farewell.
. "$(dirname "$0")/lib.sh"

start "LANG=C.UTF-8 $RUN $BUILD/form_demo"
check "form shown" wait_for "Phone (___) ___-____ ext"
check "cursor on the leading literal" test "$(cursor)" = "17,7"
keys Right 1 2 0 5 2 0 2 6
check "typing steps over literal text" wait_for "Date  [12/05/2026]"
check "and on into the next field" test "$(cursor)" = "18,8"
keys 5 5 5 BTab
check "Shift-Tab goes back to the end of the run before" test "$(cursor)" = "20,8"
keys Left BSpace
check "Backspace closes the gap" wait_for "Phone (55_) ___-____ ext"
keys DC
check "Del closes the gap" wait_for "Phone (5__) ___-____ ext"
keys Tab Tab Tab 0 9 3 0
check "third field" wait_for "Time  <09:30>"
keys Enter
check "strings handed over" wait_for "Strings: [12] [05] [2026] [5] [] [] [09] [30]"
keys x
check "error window closed" wait_gone "Strings:"
keys Escape
check "quit question" wait_for "Do you realy want to quit"
keys y
check "farewell" wait_for "Really leave the form demo? (Y/N)"
keys n
check "farewell declined: form again" wait_gone "Really leave"
keys Escape
wait_for "Do you realy want to quit" >/dev/null
keys y
wait_for "Really leave" >/dev/null
keys y
check "ends with status 0" test "$(wait_status)" = 0
check "terminal modes restored" modes_restored
stop

# An 80 x 24 terminal shows rows 1..24: the opening text must not be on row 0.
ROWS=24 start "LANG=C.UTF-8 $RUN $BUILD/form_demo"
check "80 x 24: the opening text shown" wait_for "Form demo: fill in the form, Enter shows what it"
check "80 x 24: and its second line" wait_for "Esc asks whether to quit."
keys Escape
wait_for "Do you realy want to quit" >/dev/null
keys y
wait_for "Really leave" >/dev/null
keys y
check "80 x 24: ends with status 0" test "$(wait_status)" = 0
stop
finish
