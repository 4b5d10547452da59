# One scenario for every screen the program has (the terminal, the Windows
# console): sourced by their end-to-end scripts after lib.sh, which name the
# program in PROGRAM and the command that prints the headless host's 25 rows
# for a key script in HEADLESS (tests/web/headless_screen.cpp).

cursor_is() { [ "$(cursor)" = "$1" ]; }
row_is() { [ "$(row "$1")" = "$2" ]; }

# same_as_headless KEY...: the pane's 25 rows, trailing blanks aside, are the
# headless host's for the same keys (the names tmux and headless_screen share).
same_as_headless() {
    local want got
    want=$($HEADLESS "$@" | tr -d '\r' | sed 's/ *$//') || return 1
    got=$(screen | head -n 25 | sed 's/ *$//')
    [ "$got" = "$want" ] && return 0
    diff <(echo "$want") <(echo "$got") | head -10 | sed 's/^/    /'
    return 1
}
alike_in_the_end() { poll same_as_headless "$@" || same_as_headless "$@"; }

# The worked example, and a failure, from the start of the program; the
# form is empty again at the end.
worked_example() {
    check "banner" wait_for "Press any key............."
    check "banner frame" wait_for "┌──────────"
    keys x
    check "form shown" wait_for "Solve                     ______x + ______y = ______"
    check "form at column 5, row 5" poll eval 'row 5 | grep -q "^     ┌──"'
    check "cursor at column 32, row 6" poll cursor_is 32,6
    keys 3 Tab 5 Tab 7 Tab 0 Tab 2 0
    check "typed values shown" wait_for "3_____x + 5_____y = 7_____"
    keys Enter
    check "listing" wait_for "x = 19, y = -10"
    check "first pair on row 1" row_is 1 "x = 4, y = -1"
    check "closing prompt" row_is 5 "Press Esc to quit, any other key to return"
    local listing=(x 3 Tab 5 Tab 7 Tab 0 Tab 2 0 Enter)
    check "the listing's 25 rows as the headless host's" alike_in_the_end "${listing[@]}"
    keys Right
    check "form again, emptied" wait_for "Solve                     ______x + ______y = ______"
    keys 4 Tab 6 Tab 7 Tab 0 Tab 1 Enter
    check "error window" wait_for "7 is indivisible by gcd(4,6), no solution exist"
    check "error message on row 22" test "$(row 22 | grep -c 'indivisible')" = 1
    check "error frame on row 21 with its title" test "$(row 21 | grep -c 'Error')" = 1
    check "error frame bottom on row 23" test "$(row 23 | grep -c '└')" = 1
    check "the error window's 25 rows as the headless host's" \
        alike_in_the_end "${listing[@]}" Right 4 Tab 6 Tab 7 Tab 0 Tab 1 Enter
    keys x
    check "error window gone" wait_gone "indivisible"
}

# The notice on a screen of 60 x 20, in the same words everywhere but for
# what the screen is called, and the page's rows above it.
NOTICE_60_BY_20=(" This program needs an 80 x 24 terminal (this one is" " 60 x 20)")
notice_at_60_by_20() {
    COLS_WIDE=60 ROWS=20 start "$PROGRAM"
    check "60 x 20: the notice's first line" \
        poll row_is 18 "${NOTICE_60_BY_20[0]}"
    check "60 x 20: the notice's second line" row_is 19 "${NOTICE_60_BY_20[1]}"
    keys x
    check "60 x 20: the form's top row" wait_for "Solve                     ______x"
    keys Escape
    wait_for "realy want" >/dev/null
    keys y
    check "60 x 20: status 0" test "$(wait_status)" = 0
    stop
}
