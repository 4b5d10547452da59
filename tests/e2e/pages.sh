#!/usr/bin/env bash
# The usual terminal window of 80 x 24 shows everything the program draws, with
# no size notice; the listing's pages fit it and 80 x 25 alike.
. "$(dirname "$0")/lib.sh"

no_notice() { ! screen | grep -q "needs an 80 x"; }
pause_prompt="Press any key to continue, or Esc to quit"
closing_prompt="Press Esc to quit, any other key to return"

# list N: solves 1x + 1y = 0 with 0 < x < N + 1, which lists x = 1..N.
list() {
    keys 1 Tab 1 Tab 0 Tab 0 Tab
    literal "$(($1 + 1))"
    keys Enter
}

# pages N FIRST_ROW LAST_ROW: pages through a listing of N pairs on a terminal
# showing page rows FIRST_ROW..LAST_ROW; each pair once, in order, on the rows
# after its page's blank row, each pause prompt on the last row.
pages() {
    local n=$1 first=$2 last=$3 next=1 page=0 r want
    while :; do
        wait_for "x = $next, y = -$next" || { echo "pair $next never shown"; return 1; }
        wait_for "Press" || return 1
        page=$((page + 1))
        if [ "$first" = 0 ] && [ -n "$(row 0)" ]; then echo "page $page: row 0 not blank"; return 1; fi
        r=$((1 - first))
        while [ $next -le $n ] && [ $r -le $((23 - first)) ]; do
            want="x = $next, y = -$next"
            [ "$(row $r)" = "$want" ] || { echo "page $page row $r: '$(row $r)', want '$want'"; return 1; }
            next=$((next + 1)) r=$((r + 1))
        done
        if [ "$(row $r)" = "$pause_prompt" ]; then
            [ $r = $((last - first)) ] || { echo "page $page: the pause on row $r"; return 1; }
            keys Space
            [ $next -le $n ] || break
            continue
        fi
        [ "$(row $r)" = "$closing_prompt" ] || { echo "page $page row $r: '$(row $r)'"; return 1; }
        [ $next -gt $n ] || { echo "closing prompt before pair $next"; return 1; }
        return 0
    done
    # The last page held only the closing prompt.
    wait_for "$closing_prompt" && [ "$(row $((1 - first)))" = "$closing_prompt" ]
}

ROWS=24 start "LANG=C.UTF-8 $RUN $BUILD/quorvandine"
check "80 x 24: the banner's Press any key" wait_for "Press any key............."
banner_bottom() { row 22 | grep -q '^ └──'; }
check "80 x 24: the banner's bottom border" banner_bottom
check "80 x 24: no size notice" no_notice
keys x
check "80 x 24: the form" wait_for "Solve                     ______x + ______y = ______"
keys Escape
check "80 x 24: the quit question" wait_for "Do you realy want to quit... (Y/N)"
check "80 x 24: its bottom border on the last row" test "$(row 23 | grep -c '└──')" = 1
check "80 x 24: no size notice with the question" no_notice
keys n
wait_for "______x + ______y = ______" >/dev/null
keys 4 Tab 6 Tab 7 Tab 0 Tab 1 Enter
check "80 x 24: the error window" wait_for "7 is indivisible by gcd(4,6), no solution exist"
check "80 x 24: its bottom border" test "$(row 22 | grep -c '└──')" = 1
keys x
wait_gone "indivisible" >/dev/null
list 50
check "80 x 24: 50 pairs, each once, every pause prompt seen" pages 50 1 24
keys x
wait_for "______x + ______y = ______" >/dev/null
keys Escape
wait_for "Do you realy want" >/dev/null
keys y
check "80 x 24: status 0" test "$(wait_status)" = 0
stop

start "LANG=C.UTF-8 $RUN $BUILD/quorvandine"
wait_for "Press any key" >/dev/null
keys x
for n in 22 23 24 46 47; do
    wait_for "______x + ______y = ______" >/dev/null
    list $n
    check "80 x 25: $n pairs on pages of rows 1-23, the prompt on row 24" pages $n 0 24
    keys x
done
stop

finish
