# The package scripts' checks: `check WHAT COMMAND…` runs the command and
# prints "ok: WHAT" or "FAIL: WHAT"; `checks_summary SUITE` prints the counts
# and fails when a check did.
PASSES=0
FAILS=0
check() {
    local what=$1
    shift
    if "$@"; then
        echo "ok: $what"
        PASSES=$((PASSES + 1))
    else
        echo "FAIL: $what"
        FAILS=$((FAILS + 1))
    fi
}
checks_summary() {
    echo "$1: $PASSES passed, $FAILS failed"
    [ "$FAILS" -eq 0 ]
}
