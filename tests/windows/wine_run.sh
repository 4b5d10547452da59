#!/usr/bin/env bash
# Runs a unit test program under wine, its status the program's, with one
# exception. Debian 12's wine can trip glibc's assertion in _dl_fini as its
# own process ends ("Inconsistency detected by ld.so: dl-fini.c"), when one
# of wine's threads still loads a library: the test program had finished,
# and its status is lost with wine's. On a loaded machine about one run in a
# thousand does it. That failure alone, known by ld.so's message, is run
# again (twice at most), and said so on stderr.
#   wine_run.sh PROGRAM [ARGUMENTS...]     (WINEPREFIX in the environment)
set -u
err=$(mktemp "${TMPDIR:-/tmp}/wine_run.XXXXXX")
trap 'rm -f "$err"' EXIT
for attempt in 1 2 3; do
  # stderr through tee, so that it is seen as it comes and kept to look at.
  { wine "$@" 2>&1 1>&3 3>&- | tee "$err" >&2; } 3>&1
  status=${PIPESTATUS[0]}
  if [ "$status" -eq 0 ] || ! grep -q "Inconsistency detected by ld.so: dl-fini.c" "$err"; then
    exit "$status"
  fi
  [ $attempt -lt 3 ] &&
    echo "wine_run: wine itself failed as it ended (status $status, ld.so's dl-fini assertion), not the program: run $((attempt + 1)) of 3" >&2
done
exit "$status"
