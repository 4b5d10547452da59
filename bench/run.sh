#!/usr/bin/env bash
# Runs every measurement of the project against the given build folder.
set -eu
BUILD=${1:-build}
echo "== solver and listing (Google Benchmark)"
"$BUILD/bench/solver_bench" --benchmark_min_time=0.2
echo
echo "== the program in a pseudo-terminal, beside dialog(1)"
"$BUILD/bench/pty_measure" "$BUILD/quorvandine"
echo
echo "== the command-line listing of a million lines, beside awk"
bash "$(dirname "$0")/cli_vs_awk.sh" "$BUILD/quorvandine"
