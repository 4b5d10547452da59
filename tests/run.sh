#!/usr/bin/env bash
# The tests of one build folder. Every test through ctest in random order,
# then each unit test program once more as a whole in shuffled order, so a
# test that leans on state another one left behind shows up. Prints one line
# per suite; the full logs stay in the build folder.
#   tests/run.sh BUILD [unit|portable]
# unit: the unit tests and the fuzz replays only; portable: those and the
# command line's, which need nothing but the programs (a cross build's).
set -u
build=${1:?usage: tests/run.sh BUILD [unit|portable]}
only=${2:-}
jobs=${JOBS:-$(nproc)}
log=$build/ctest.log

args=(--test-dir "$build" --schedule-random --output-on-failure -j "$jobs")
case $only in
  '') ;;
  unit) args+=(-L '^(unit|fuzz)$') ;;
  portable) args+=(-L '^(unit|cli|fuzz)$') ;;
  *) echo "tests/run.sh: no such selection: $only" >&2; exit 2 ;;
esac
# A cross build's programs run through its emulator (the tests' run_on_target).
run_on_target=()
[ -x "$build/tests/run_on_target" ] && run_on_target=("$build/tests/run_on_target")
echo "tests: $build, random order ($log)"
ctest "${args[@]}" > "$log" 2>&1
ctest_status=$?
# A failure's output as it came in the random-order run (60 lines each,
# less the checks that passed), then the failed ones once more, alone: one
# that passes alone still fails the run, and its first output is the one
# that says why.
if [ $ctest_status -ne 0 ]; then
  echo "== failed in the random-order run, their output there:"
  awk '/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: .*\*\*\*/ { keep = 60; print; next }
       /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / || /^ +Start +[0-9]+: / || /^[0-9]+% tests passed/ { keep = 0 }
       /^ok[: ]/ { next }
       keep > 0 { print; keep-- }' "$log"
  echo "== the failed ones again, alone:"
  ctest --test-dir "$build" --rerun-failed --output-on-failure
fi

# Whole programs, shuffled, side by side; the seed goes into the summary to
# repeat a run. Each within a time limit, as every ctest test, so a hang
# fails naming its program.
whole_limit=${WHOLE_TIMEOUT:-300}
shuffle_status=0
declare -A shuffled pids
programs=()
for program in "$build"/tests/*_tests; do
  [ -x "$program" ] || continue
  programs+=("$program")
  suite=$(basename "$program" _tests)
  timeout --kill-after=10 "$whole_limit" \
    "${run_on_target[@]}" "$program" --gtest_shuffle --gtest_random_seed="${GTEST_RANDOM_SEED:-0}" \
    > "$build/shuffled-$suite.log" 2>&1 &
  pids[$suite]=$!
done
for program in "${programs[@]}"; do
  suite=$(basename "$program" _tests)
  out=$build/shuffled-$suite.log
  wait "${pids[$suite]}"
  status=$?
  if [ $status -eq 0 ]; then
    result=passed
  elif [ $status -eq 124 ] || [ $status -eq 137 ]; then
    result="FAILED: over its limit of $whole_limit s ($out)"
    shuffle_status=1
  else
    result="FAILED ($out)"
    shuffle_status=1
  fi
  seed=$(sed -n "s/.*Randomizing tests' orders with a seed of \([0-9]*\).*/\1/p" "$out")
  if [ "$result" != passed ]; then
    echo "== $suite, whole in shuffled order (seed ${seed:-?}):"
    grep -A8 ': Failure$' "$out" | head -n 60
  fi
  shuffled[$suite]="shuffled whole (seed ${seed:-?}): $result"
done

# One line per suite: the part of the test name before its first dot.
# A test skipped (what an emulator cannot show) is counted apart.
awk '/Test +#[0-9]+: / {
       sub(/.*Test +#[0-9]+: /, "");
       suite = $1; sub(/\..*/, "", suite);
       if (!(suite in total)) order[n++] = suite;
       total[suite]++;
       if ($0 ~ / Passed +[0-9.]+ sec/) passed[suite]++;
       else if ($0 ~ /\*\*\*Skipped +[0-9.]+ sec/) skipped[suite]++;
     }
     END { for (i = 0; i < n; i++) { s = order[i];
             printf "%s %d %d %d\n", s, passed[s] + 0, skipped[s] + 0, total[s] - passed[s] - skipped[s] } }' "$log" |
  sort | while read -r suite good skipped bad; do
    line=$(printf '%-10s %4d passed' "$suite" "$good")
    [ "$skipped" -gt 0 ] && line="$line, $skipped skipped"
    [ "$bad" -gt 0 ] && line="$line, $bad FAILED"
    [ -n "${shuffled[$suite]:-}" ] && line=$(printf '%-32s %s' "$line" "${shuffled[$suite]}")
    echo "$line"
  done
# And the whole run on one line.
awk '/Test +#[0-9]+: / { n++; if ($0 ~ / Passed +[0-9.]+ sec/) good++; else if ($0 ~ /\*\*\*Skipped +[0-9.]+ sec/) skipped++ }
     END { printf "total: %d passed, %s%d failed\n", good, skipped ? skipped " skipped, " : "", n - good - skipped }' "$log"

[ $ctest_status -eq 0 ] && [ $shuffle_status -eq 0 ]
