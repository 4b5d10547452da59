#!/usr/bin/env bash
# The real program with five arguments: no terminal anywhere (standard input
# from /dev/null, output to files and pipes, no TERM), the statuses, which
# stream each text goes to, and a reader that goes away early.
set -u
BUILD=${1:?usage: command_line.sh BUILD_DIR}
BUILD=$(cd "$BUILD" && pwd)
# Through a cross build's emulator, if any.
PROG=("$BUILD/tests/run_on_target" "$BUILD/quorvandine")
DIR=$(mktemp -d /tmp/qcli.XXXXXX)
trap 'rm -rf "$DIR"' EXIT
FAILS=0

fail() { echo "FAIL: $*"; FAILS=$((FAILS + 1)); }

# run ARGS...: status in $status, streams in $DIR/out and $DIR/err.
run() {
    env -u TERM "${PROG[@]}" "$@" < /dev/null > "$DIR/out" 2> "$DIR/err"
    status=$?
}

# expect STATUS 'stdout' 'stderr' ARGS...
expect() {
    local want_status=$1 want_out=$2 want_err=$3
    shift 3
    run "$@"
    [ "$status" = "$want_status" ] || fail "$*: status $status, want $want_status"
    [ "$(cat "$DIR/out")" = "$want_out" ] || fail "$*: stdout '$(cat "$DIR/out")', want '$want_out'"
    [ "$(cat "$DIR/err")" = "$want_err" ] || fail "$*: stderr '$(cat "$DIR/err")', want '$want_err'"
}

expect 0 $'x = 4, y = -1\nx = 9, y = -4\nx = 14, y = -7\nx = 19, y = -10' "" 3 5 7 0 20
expect 0 $'x = -4, y = 1\nx = -9, y = 4' "" -3 -5 7 -10 0
expect 0 "x = 2, y = any integer" "" 5 0 10 0 4
expect 0 "" "" 3 5 7 5 5
expect 1 "" "7 is indivisible by gcd(4,6), no solution exist" 4 6 7 0 1
expect 0 $'x = 1, y = any integer\nx = 2, y = any integer\nx = 3, y = any integer\nx = 4, y = any integer' "" 0 0 0 0 5
expect 0 "" "" 0 0 0 3 4
expect 1 "" "Sorry 0x + 0y = 5  does not have any solutions" 0 0 5 0 5
expect 2 "" "quorvandine: A is '-x', not a number (an optional minus sign and digits)" -x 5 7 0 20
expect 2 "" "quorvandine: LOW is missing (usage: quorvandine A B C LOW HIGH)" 3 5 7
expect 2 "" "quorvandine: unknown argument '--solve' (try --help)" --solve 3 5 7 0 20
# "--" ends the options; what follows is the numbers, a first minus included.
expect 0 $'x = 4, y = -1\nx = 9, y = -4\nx = 14, y = -7\nx = 19, y = -10' "" -- 3 5 7 0 20
expect 0 $'x = -4, y = 1\nx = -9, y = 4' "" -- -3 -5 7 -10 0
expect 2 "" "quorvandine: A is '--help', not a number (an optional minus sign and digits)" -- --help
expect 2 "" "quorvandine: LOW is missing (usage: quorvandine A B C LOW HIGH)" -- 3 5 7

run --help
[ "$status" = 0 ] && grep -q "quorvandine \[--\] A B C LOW HIGH" "$DIR/out" ||
    fail "--help: status $status, no usage of the five arguments"
# A short usage: the synopsis, the statuses, an example, and the way on.
[ "$(wc -l < "$DIR/out")" -le 24 ] && grep -q "^Exit status: 0" "$DIR/out" &&
    grep -q "^Example: quorvandine 3 5 7 0 20" "$DIR/out" && grep -q "man quorvandine" "$DIR/out" ||
    fail "--help: not the short usage: $(cat "$DIR/out")"
cp "$DIR/out" "$DIR/help"
# -h as the Windows build takes it; /? is a path here, so a wrong argument.
run -h
[ "$status" = 0 ] && cmp -s "$DIR/help" "$DIR/out" || fail "-h: status $status, not --help's text"
expect 2 "" "quorvandine: A is '/?', not a number (an optional minus sign and digits)" '/?'
expect 2 "" "quorvandine: unknown argument '1' (try --help)" -h 1

# --help and --version that cannot be written are a failure, said once.
for option in --help --version; do
    "${PROG[@]}" $option > /dev/full 2> "$DIR/err"
    status=$?
    [ "$status" = 1 ] && [ "$(cat "$DIR/err")" = \
        "quorvandine: cannot write to standard output: No space left on device" ] ||
        fail "$option > /dev/full: status $status, stderr '$(cat "$DIR/err")'"
    "${PROG[@]}" $option >&- 2> "$DIR/err"
    status=$?
    [ "$status" = 1 ] && [ "$(wc -l < "$DIR/err")" = 1 ] ||
        fail "$option with standard output closed: status $status, stderr '$(cat "$DIR/err")'"
done

# A closed pipe: the usual end by SIGPIPE (141 in the shell), and no word.
env -u TERM "${PROG[@]}" 1 1 0 -99999 999999 2> "$DIR/err" < /dev/null | head -n 2 > "$DIR/out"
status=${PIPESTATUS[0]}
[ "$status" = 141 ] || fail "| head: status $status, want 141 (SIGPIPE)"
[ -s "$DIR/err" ] && fail "| head: stderr '$(cat "$DIR/err")', want nothing"
[ "$(cat "$DIR/out")" = $'x = -99998, y = 99998\nx = -99997, y = 99997' ] ||
    fail "| head: stdout '$(cat "$DIR/out")'"

# The whole million lines, to a file: the widest range the boxes allow, with
# y bound to x and with y free.
for eq in "1 1 0" "0 0 0"; do
    run $eq -99999 999999
    [ "$status" = 0 ] && [ "$(wc -l < "$DIR/out")" = 1099997 ] ||
        fail "$eq -99999 999999: status $status, $(wc -l < "$DIR/out") lines, want 1099997"
done
[ "$(tail -n 1 "$DIR/out")" = "x = 999998, y = any integer" ] ||
    fail "0 0 0 -99999 999999: last line '$(tail -n 1 "$DIR/out")'"

[ "$FAILS" = 0 ] && echo "PASS: the command-line form" || exit 1
