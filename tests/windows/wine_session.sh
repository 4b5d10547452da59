#!/usr/bin/env bash
# One wine session for the tests: started before them (the prefix made on
# the first run), ended after. Without it every wine program's helpers keep
# its output open for seconds after it ends.
#   wine_session.sh start|stop     (WINEPREFIX in the environment)
set -eu
: "${WINEPREFIX:?WINEPREFIX must name the wine prefix of the build}"
case ${1:-} in
start)
  mkdir -p "$WINEPREFIX"
  # Its output away from ours: the server outlives this script, and a test
  # runner waits for every holder of the output to let go.
  # It stays 60 s after the last wine program, not for ever: a run broken
  # off before the stop leaves nothing behind for long.
  wineserver -p60 </dev/null >/dev/null 2>&1 || true # one already running serves as well
  wine cmd /c exit </dev/null >/dev/null 2>&1
  ;;
stop) wineserver -k || true ;;
*) echo "usage: wine_session.sh start|stop" >&2; exit 2 ;;
esac
