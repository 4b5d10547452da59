#!/usr/bin/env bash
# Runs every benchmark of the project against the given build folder.
set -eu
BUILD=${1:-build}
"$BUILD/bench/solver_bench" --benchmark_min_time=0.2
