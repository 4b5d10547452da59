#!/usr/bin/env bash
# The command-line listing of 1x + 1y = 0 between -99999 and 999999
# (1 099 997 lines) beside awk printing the same lines, run in turns so both
# meet the same load. Target: at most half of awk's time. Prints the best and
# the median of the runs; fails when the best misses the target or the
# outputs differ.
set -eu
PROG=${1:?usage: cli_vs_awk.sh PATH/TO/quorvandine}
RUNS=${RUNS:-7}
AWK_PROGRAM='BEGIN{for(x=-99998;x<=999998;x++) printf "x = %d, y = %d\n", x, -x}'

quorvandine() { "$PROG" 1 1 0 -99999 999999; }
awk_lines() { awk "$AWK_PROGRAM"; }

cmp -s <(quorvandine) <(awk_lines) || { echo "the two outputs differ" >&2; exit 1; }

# Milliseconds of one run, output to /dev/null.
ms() {
    local start=$EPOCHREALTIME
    "$@" > /dev/null
    local end=$EPOCHREALTIME
    echo $(((${end/./} - ${start/./}) / 1000))
}

ours=() theirs=()
for _ in $(seq "$RUNS"); do
    ours+=("$(ms quorvandine)")
    theirs+=("$(ms awk_lines)")
done

best() { printf '%s\n' "$@" | sort -n | head -n 1; }
median() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }
b_ours=$(best "${ours[@]}") b_theirs=$(best "${theirs[@]}")
printf '%-34s %8s %8s\n' "1 099 997 lines, $RUNS runs each" "best" "median"
printf '%-34s %5d ms %5d ms\n' "quorvandine 1 1 0 -99999 999999" "$b_ours" "$(median "${ours[@]}")"
printf '%-34s %5d ms %5d ms\n' "$(readlink -f "$(command -v awk)")" "$b_theirs" "$(median "${theirs[@]}")"
if [ $((b_ours * 2)) -le "$b_theirs" ]; then
    echo "target met: at most half of awk's time ($((b_ours * 100 / b_theirs)) %)"
else
    echo "TARGET MISSED: more than half of awk's time ($((b_ours * 100 / b_theirs)) %)"
    exit 1
fi
