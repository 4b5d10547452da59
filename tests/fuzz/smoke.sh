#!/usr/bin/env bash
# About a minute of the fuzz target from fixed seeds: one summary line here
# (executions, coverage, time), the whole log in the fuzz build folder, and
# the end of it when the target found something.
#   tests/fuzz/smoke.sh FUZZ_BUILD
set -u
build=${1:?usage: tests/fuzz/smoke.sh FUZZ_BUILD}
log=$build/smoke.log
mkdir -p "$build/corpus"
"$build/program_fuzz" -seed=1 -max_total_time=60 -max_len=2048 \
  "$build/corpus" tests/fuzz/corpus > "$log" 2>&1
status=$?
if [ $status -ne 0 ]; then
  tail -n 60 "$log"
  echo "fuzz       FAILED (status $status), the whole log in $log"
  exit $status
fi
# libFuzzer's last status line ("#N DONE cov: C ft: F corp: K/...") and its
# closing "Done N runs in S second(s)".
done_line=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -n 1)
runs=$(sed -n 's/^Done \([0-9]*\) runs in \([0-9]*\) second.*/\1 runs in \2 s/p' "$log" | tail -n 1)
cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<< "$done_line")
ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<< "$done_line")
corp=$(sed -n 's/.* corp: \([0-9]*\).*/\1/p' <<< "$done_line")
echo "fuzz       ${runs:-?}, coverage ${cov:-?} edges, ${ft:-?} features, corpus ${corp:-?} inputs ($log)"
