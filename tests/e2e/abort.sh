#!/usr/bin/env bash
# The out-of-memory end of the text input (an abort) under the terminal host:
# its message stays readable on the normal screen, the terminal modes restored.
. "$(dirname "$0")/lib.sh"

start "LANG=C.UTF-8 $RUN $BUILD/tests/oom_line_input"
check "ends by SIGABRT" test "$(wait_status)" = 134
check "terminal modes restored" modes_restored
check "its last screen left on the normal screen" wait_for "Asking for a name with no memory left:"
check "the message readable after it died" wait_for "Out of memory"
check "back on the normal screen" normal_screen
stop

finish
