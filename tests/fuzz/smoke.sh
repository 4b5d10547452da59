#!/usr/bin/env bash
# A short run of each fuzz target (ten seconds unless told), from fixed
# seeds: one summary line for each here (executions, coverage, time), the
# whole logs in the fuzz build folder, and the end of a log when its target
# found something. An input that takes over ten seconds is a find too, so a
# hang ends the run in seconds. The kept corpora are replayed in full by the
# normal build's tests; this run looks for new inputs.
#   tests/fuzz/smoke.sh FUZZ_BUILD [SECONDS]
set -u
build=${1:?usage: tests/fuzz/smoke.sh FUZZ_BUILD [SECONDS]}
seconds=${2:-10}

# run NAME SECONDS MAX_LEN SEEDS LOG CORPUS: one target, its summary line.
run() {
  local name=$1 seconds=$2 max_len=$3 seeds=$4 log=$build/$5 corpus=$build/$6
  mkdir -p "$corpus"
  "$build/tests/fuzz/$name" -seed=1 -max_total_time="$seconds" -timeout=10 -max_len="$max_len" \
    "$corpus" "$seeds" > "$log" 2>&1
  local status=$?
  if [ $status -ne 0 ]; then
    tail -n 60 "$log"
    echo "fuzz       $name FAILED (status $status), the whole log in $log"
    return $status
  fi
  # libFuzzer's last status line ("#N DONE cov: C ft: F corp: K/...") and its
  # closing "Done N runs in S second(s)".
  local done_line runs cov ft corp
  done_line=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -n 1)
  runs=$(sed -n 's/^Done \([0-9]*\) runs in \([0-9]*\) second.*/\1 runs in \2 s/p' "$log" | tail -n 1)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<< "$done_line")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<< "$done_line")
  corp=$(sed -n 's/.* corp: \([0-9]*\).*/\1/p' <<< "$done_line")
  echo "fuzz       $name: ${runs:-?}, coverage ${cov:-?} edges, ${ft:-?} features, corpus ${corp:-?} inputs ($log)"
}

run program_fuzz "$seconds" 2048 tests/fuzz/corpus smoke.log corpus || exit $?
run key_decoder_fuzz "$seconds" 4096 tests/fuzz/key_decoder_corpus smoke-keys.log corpus-keys || exit $?
