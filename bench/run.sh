#!/usr/bin/env bash
# Runs every measurement of the project against the given build folder.
set -eu
BUILD=${1:-build}
WEB_BUILD=${2:-build-web}
WINDOWS_BUILD=${3:-build-windows}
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
echo "== the page in the three engines (opened from disk), and Chromium's further figures"
node "$(dirname "$0")/web_measure.mjs" "$WEB_BUILD"
echo
echo "== the Windows program under wine (its console in a pseudo-terminal), beside the terminal host"
if [ ! -f "$WINDOWS_BUILD/quorvandine.exe" ]; then
  echo "bench: $WINDOWS_BUILD/quorvandine.exe was not built (make windows)" >&2
  exit 1
fi
export WINEPREFIX=$(cd "$WINDOWS_BUILD" && pwd)/wine WINEDEBUG=-all
session=$(dirname "$0")/../tests/windows/wine_session.sh
bash "$session" start
trap 'bash "$session" stop' EXIT
"$BUILD/bench/wine_measure" "$BUILD/quorvandine" "$WINDOWS_BUILD/quorvandine.exe"
echo "quorvandine.exe: $(stat -c %s "$WINDOWS_BUILD/quorvandine.exe") bytes, importing" \
  "$(x86_64-w64-mingw32-objdump -p "$WINDOWS_BUILD/quorvandine.exe" | sed -n 's/.*DLL Name: //p' | tr '\n' ' ')"
