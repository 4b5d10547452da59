#!/usr/bin/env bash
# Runs a program under wine, its output and status the program's, with one
# exception. Debian 12's wine can trip glibc's assertion in _dl_fini as its
# own process ends ("Inconsistency detected by ld.so: dl-fini.c"), when one
# of wine's threads still loads a library: the program had finished, and
# its status is lost with wine's. On a loaded machine about one run in a
# thousand does it. That failure alone, known by ld.so's message, is run
# again (twice at most). Each run's output is kept and only the last one's
# passed on, so that a run made again leaves no trace in what the caller
# reads; that a run was made again is said on stderr, or in the file
# WINE_RUN_LOG names where that is set (a caller that reads stderr).
#   wine_run.sh PROGRAM [ARGUMENTS...]     (WINEPREFIX in the environment)
set -u
out=$(mktemp "${TMPDIR:-/tmp}/wine_run.XXXXXX")
err=$(mktemp "${TMPDIR:-/tmp}/wine_run.XXXXXX")
trap 'rm -f "$out" "$err"' EXIT
for attempt in 1 2 3; do
  wine "$@" >"$out" 2>"$err"
  status=$?
  if [ "$status" -eq 0 ] || [ $attempt -eq 3 ] ||
    ! grep -q "Inconsistency detected by ld.so: dl-fini.c" "$err"; then
    break
  fi
  note="wine_run: wine itself failed as it ended (status $status, ld.so's dl-fini assertion), not the program: run $((attempt + 1)) of 3"
  if [ -n "${WINE_RUN_LOG:-}" ]; then echo "$note" >>"$WINE_RUN_LOG"; else echo "$note" >&2; fi
done
cat "$out"
cat "$err" >&2
exit "$status"
