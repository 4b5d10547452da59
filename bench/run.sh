#!/usr/bin/env bash
# Runs every measurement of the project against the given build folder.
set -eu
BUILD=${1:-build}
WEB_BUILD=${2:-build-web}
echo "== solver and listing (Google Benchmark)"
if [ ! -x "$BUILD/bench/solver_bench" ]; then
  echo "bench: $BUILD/bench/solver_bench was not built (Google Benchmark is missing)" >&2
  exit 1
fi
"$BUILD/bench/solver_bench" --benchmark_min_time=0.2
echo
echo "== the program in a pseudo-terminal, beside dialog(1)"
"$BUILD/bench/pty_measure" "$BUILD/quorvandine"
echo
echo "== the command-line listing of a million lines, beside awk"
bash "$(dirname "$0")/cli_vs_awk.sh" "$BUILD/quorvandine"
echo
echo "== the page in headless Chromium (the figures of the terminal program above)"
node "$(dirname "$0")/web_measure.mjs" "$WEB_BUILD"
