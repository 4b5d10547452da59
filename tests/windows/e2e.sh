#!/usr/bin/env bash
# The Windows program under wine, as a user meets it in a console: wine shows
# the console in the tmux pane. Then its command line and the refusal without
# a console. WINEPREFIX and WINEDEBUG come from the test's environment, and
# the wine session is the test run's (tests/windows/wine_session.sh).
#   e2e.sh BUILD_WINDOWS
# wine starts its programs slowly on a machine loaded by the other suites.
WAIT_LIMIT=20
. "$(dirname "$0")/../e2e/lib.sh"
# The programs run here outside a pane: through the wrapper that runs again
# the one failure that is wine's own, what it says of that kept apart from
# their stderr.
WINE_RUN="bash $(dirname "$0")/wine_run.sh"
export WINE_RUN_LOG=$DIR/wine_run.log
command -v wine >/dev/null || { echo "FAIL: wine is not installed"; exit 1; }
# wine writes the console to the pane in the locale's character set: UTF-8
# whatever the caller's (a bare C locale turns every frame into '?').
export LANG=C.UTF-8
EXE=$BUILD/quorvandine.exe
SHELL_EXE=$BUILD/tests/windows/shell_escape.exe
OBJDUMP=x86_64-w64-mingw32-objdump
for tool in $OBJDUMP x86_64-w64-mingw32-objcopy strings; do
    command -v $tool >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done

# The .exe's header and resources, as Windows reads them.
$OBJDUMP -p "$EXE" >"$DIR/headers"
header_is() { grep -qP "^$1\t+$2\$" "$DIR/headers"; }
check "header: subsystem version 6.0 (Vista)" \
    eval 'header_is MajorSubsystemVersion 6 && header_is MinorSubsystemVersion 0'
check "header: no time stamp" grep -q "^Time/Date.*1970" "$DIR/headers"
check "header: a resource directory" grep -q "Resource Directory \[.rsrc\]" "$DIR/headers"
x86_64-w64-mingw32-objcopy -O binary -j .rsrc "$EXE" "$DIR/rsrc"
# The version strings are UTF-16, each name followed by its value.
strings -el "$DIR/rsrc" >"$DIR/version"
value_of() { grep -A1 -x "$1" "$DIR/version" | sed -n 2p; }
version=$(timeout 20 $WINE_RUN "$EXE" --version </dev/null | tr -d '\r' | sed 's/^quorvandine //')
licence=$(grep -m1 '^Copyright ' "$(dirname "$0")/../../LICENSE")
for pair in "FileVersion=$version" "ProductVersion=$version" "ProductName=Quorvandine" \
    "LegalCopyright=$licence" "OriginalFilename=quorvandine.exe"; do
    check "version resource: ${pair%%=*} '${pair#*=}' (got '$(value_of "${pair%%=*}")')" \
        test "$(value_of "${pair%%=*}")" = "${pair#*=}"
done
check "version resource: a FileDescription" test -n "$(value_of FileDescription)"
strings "$DIR/rsrc" >"$DIR/manifest"
check "manifest: the UTF-8 code page" grep -q 'WindowsSettings">UTF-8</activeCodePage>' "$DIR/manifest"
check "manifest: from Vista on" grep -q "e2011457-1546-43c5-a5fe-008deee3d3f0" "$DIR/manifest"

PROGRAM="wine $EXE"
HEADLESS="$WINE_RUN $BUILD/tests/windows/headless_screen.exe"
. "$(dirname "$0")/../e2e/scenario.sh"

# Some row begins with the text, the rest of it blank or the old screen.
row_is_text() { screen | grep -q "^$1"; }

ROWS=25 start "$PROGRAM"
worked_example
# The editing keys on the emptied form: 123, Left twice, Del (the 2),
# Backspace (the 1).
keys 1 2 3 Left Left DC BSpace
check "editing keys: 123 to 3" wait_for "Solve                     3_____x + ______y"
keys Tab 5 Tab 9 BSpace 7 Tab 0 Tab 2 0
check "Tab and Backspace: the equation" wait_for "3_____x + 5_____y = 7_____"
check "the bounds" wait_for "For x values in the range 0_____ < x < 20____"
# Shift-Tab: to the end of the box before, as in the terminal.
keys BTab
check "Shift-Tab: into the low bound's box" poll cursor_is 37,7
keys BTab
check "Shift-Tab: into c's box" poll cursor_is 58,6
keys Enter
check "the worked example again" wait_for "x = 19, y = -10"
keys Right
check "form again, emptied once more" wait_for "Solve                     ______x + ______y = ______"
keys 0 Tab 0 Tab 5 Tab 0 Tab 1 Enter
check "failure window: 0x + 0y" wait_for "Sorry 0x + 0y = 5  does not have any solutions"
keys x
wait_gone "Sorry" >/dev/null
keys 1 Tab 1 Tab 0 Tab 0 Tab 5 0 Enter
check "a listing pauses after 23 pairs" wait_for "Press any key to continue, or Esc to quit"
check "pair 23 on row 23" test "$(row 23)" = "x = 23, y = -23"
keys Space
check "the next page" wait_for "x = 46, y = -46"
keys Escape
check "quit question" wait_for "Do you realy want to quit... (Y/N)"
keys y
check "Esc and Y: status 0" test "$(wait_status)" = 0
check "the pane's modes given back" modes_restored
check "the last page still in the pane" wait_for "x = 46, y = -46"
stop

# The console given back as it was: what it showed before the program stays,
# the last page below it (as the terminal host leaves it).
start "cd $BUILD && wine cmd /c 'echo before the program & quorvandine.exe'"
wait_for "Press any key" >/dev/null
keys x 3 Tab 5 Tab 7 Tab 0 Tab 2 0 Enter
wait_for "x = 19, y = -10" >/dev/null
keys Escape
wait_for "realy want" >/dev/null
keys y
check "from cmd: status 0" test "$(wait_status)" = 0
check "from cmd: the console's own text kept" row_is 0 "before the program"
check "from cmd: the last page below it" row_is 2 "x = 4, y = -1"
check "from cmd: the page's last row" row_is 6 "Press Esc to quit, any other key to return"
stop

# 80 x 24: page rows 1..24, as the terminal host shows them.
ROWS=24 start "wine $EXE"
check "80 x 24: banner" wait_for "Press any key............."
banner_bottom() { row 22 | grep -q '^ └──'; }
check "80 x 24: the banner's bottom border on row 22" banner_bottom
check "80 x 24: no size notice" not_shown "needs an 80 x"
keys x 3 Tab 5 Tab 7 Tab 0 Tab 2 0 Enter
check "80 x 24: the worked example, first pair on row 0" poll row_is 0 "x = 4, y = -1"
keys C-c
status=$(wait_status)
# STATUS_CONTROL_C_EXIT (0xC000013A); wine hands its low byte to the shell.
check "Ctrl-C ends it as Windows ends a program by Ctrl-C (58, got $status)" test "$status" = 58
check "Ctrl-C: the pane's modes given back" modes_restored
stop

# A smaller pane: the notice, as the terminal shows it. (wine's console
# takes the pane's size once, at its start: a resize later is not seen under
# wine.) A console's user calls it a window.
NOTICE_60_BY_20=(" This program needs an 80 x 24 console window (this one is" " 60 x 20)")
notice_at_60_by_20

# Idle: waiting on the console's input costs no CPU.
start "wine $EXE"
wait_for "Press any key" >/dev/null
# wine names the program's process after the .exe.
pid=$(pgrep -n -x quorvandine.exe)
before=$(awk '{print $14 + $15}' "/proc/$pid/stat")
sleep 2
after=$(awk '{print $14 + $15}' "/proc/$pid/stat")
check "idle: at most 5 CPU ticks in 2 s (used $((after - before)))" test $((after - before)) -le 5
# The pane gone: the program ends with it.
stop
gone() { ! kill -0 "$pid" 2>/dev/null; }
check "lost console: no process left" poll gone

# The shell escape: wine's COMSPEC (its cmd; wine sets it over what the
# environment says), the page kept, the exit code back.
start "wine $SHELL_EXE"
check "shell: offered" wait_for "Press a key for the shell"
keys x
check "shell: the message shown on the page" wait_for "Type exit to return."
check "shell: cmd's banner" wait_for "Microsoft Windows"
check "shell: cmd goes on below the message" row_is 0 "Type exit to return."
literal "exit 7"
keys Enter
check "shell: its exit code comes back" wait_for "The shell returned 7."
keys x
check "shell: status 0" test "$(wait_status)" = 0
check "shell: the pane's modes given back" modes_restored
stop

# 80 x 24: for the child the page's rows from row 0, where the shell escape
# writes its message, as on a terminal...
ROWS=24 start "wine $SHELL_EXE"
wait_for "Press a key for the shell" >/dev/null
keys x
check "80 x 24 shell: cmd's banner" wait_for "Microsoft Windows"
check "80 x 24 shell: the message on the page's row 0 left for the child" row_is 0 "Type exit to return."
literal "exit"
keys Enter
wait_for "The shell returned 0." >/dev/null
keys x
wait_status >/dev/null
stop
# ...or, where the last row has text, rows 1..24 as the window showed them,
# that last row (here the message) too.
ROWS=24 start "wine $SHELL_EXE bottom"
wait_for "Press a key for the shell" >/dev/null
keys x
check "80 x 24 shell: cmd's banner" wait_for "Microsoft Windows"
check "80 x 24 shell: the message on the page's last row left for the child" \
    wait_for "Type exit to return."
literal "exit 5"
keys Enter
check "80 x 24 shell: its exit code comes back" wait_for "The shell returned 5."
keys x
wait_status >/dev/null
stop

# In the console the quote reads right, whatever its code page.
start "cd $BUILD && wine cmd /c 'quorvandine.exe １ 2 0 -3 3 2>&1'"
check "in the console: the quote as typed" wait_for "quorvandine: A is '１', not a number"
check "in the console: status 2" test "$(wait_status)" = 2
stop

# Two copies in one console: the second refuses and leaves the first alone;
# after the first ends, the console takes a command line with echo.
start "cd $BUILD && wine cmd /k 'tests\\windows\\two_copies.exe quorvandine.exe quorvandine'"
refused() { [ -f "$DIR/stderr" ] && tr -d "\r" <"$DIR/stderr" | grep -qx "quorvandine: another copy is running in this console"; }
check "two copies: the second refuses" poll refused
keys x
check "two copies: the first still takes keys" wait_for "Solve                     ______x"
keys Escape
wait_for "realy want" >/dev/null
keys y
check "two copies: the prompt after the first" wait_for "$(basename "$BUILD")>"
literal "echo second %errorlevel%"
keys Enter
check "two copies: the second 1, the first 0" wait_for "second 10"
check "two copies: the command line echoed" wait_for "echo second %errorlevel%"
literal "exit"
keys Enter
wait_status >/dev/null
stop

# A forced kill runs none of the program's code: the console keeps the
# program's input mode, in which the shell's line input still echoes.
start "cd $BUILD && wine cmd /k quorvandine.exe"
wait_for "Press any key" >/dev/null
timeout 20 wine taskkill /f /im quorvandine.exe >/dev/null 2>&1
literal "echo typed after the kill"
keys Enter
check "killed: the shell's command line echoed" wait_for ">echo typed after the kill"
check "killed: ...and run" poll row_is_text "typed after the kill"
literal "exit"
keys Enter
wait_status >/dev/null
stop

# The cursor hidden by the program is hidden in the pane.
start "wine $SHELL_EXE hidden"
wait_for "Press a key for the shell" >/dev/null
flag_is() { [ "$(t display -p -t t '#{cursor_flag}')" = "$1" ]; }
check "a hidden cursor is hidden" poll flag_is 0
stop

# The command line: the same lines, ended CR LF, and the same statuses.
timeout 20 $WINE_RUN "$EXE" 3 5 7 -10 10 >"$DIR/out" 2>"$DIR/err"; code=$?
check "command line: status 0" test "$code" = 0
check "command line: the four pairs" test "$(tr -d '\r' <"$DIR/out" | sed -n 3p)" = "x = 4, y = -1"
check "command line: every line ends CR LF" test "$(grep -c $'\r$' "$DIR/out")" = 4
timeout 20 $WINE_RUN "$EXE" 4 6 7 0 10 >"$DIR/out" 2>"$DIR/err"; code=$?
check "command line: no solution, status 1" test "$code" = 1
check "command line: the reason on standard error" grep -q "indivisible by gcd(4,6)" "$DIR/err"
timeout 20 $WINE_RUN "$EXE" 1 2 x 0 1 >"$DIR/out" 2>"$DIR/err"; code=$?
check "command line: a wrong argument, status 2" test "$code" = 2
check "command line: one line naming it" test "$(wc -l <"$DIR/err")" = 1
# wine itself: through the wrapper the program would write to a file, not
# to the closed pipe.
timeout 20 wine "$EXE" 1 1 0 -99999 999999 2>"$DIR/err" | head -n 1 >/dev/null
code=${PIPESTATUS[0]}
check "command line: a closed pipe, status 1" test "$code" = 1
check "command line: ...and nothing said" test ! -s "$DIR/err"
timeout 20 $WINE_RUN "$EXE" --version </dev/null >"$DIR/out" 2>&1
check "--version" grep -q "^quorvandine [0-9]" "$DIR/out"
for option in /? -? /h /H -h; do
    timeout 20 $WINE_RUN "$EXE" "$option" </dev/null >"$DIR/out" 2>&1; code=$?
    check "$option: the help, status 0 (got $code)" \
        eval 'test $code = 0 && grep -q "^usage: quorvandine" "$DIR/out"'
done
# Digits and minus signs outside ASCII are refused, as on Linux; the
# message's quote in UTF-8 to a file.
timeout 20 $WINE_RUN "$EXE" １ 2 0 -3 3 </dev/null >"$DIR/out" 2>"$DIR/err"; code=$?
check "full-width 1: status 2 (got $code)" test "$code" = 2
check "full-width 1: quoted as it was typed" grep -q "A is '１', not a number" "$DIR/err"
timeout 20 $WINE_RUN "$EXE" −5 5 7 0 20 </dev/null >"$DIR/out" 2>"$DIR/err"; code=$?
check "the minus sign U+2212: status 2 (got $code)" test "$code" = 2
check "nothing listed" test ! -s "$DIR/out"

# No console for the screen: a clear refusal, never a hang.
timeout 20 $WINE_RUN "$EXE" </dev/null >"$DIR/out" 2>"$DIR/err"; code=$?
check "no console: status 1 (got $code)" test "$code" = 1
check "no console: one clear line" grep -q "must be a console" "$DIR/err"

[ -s "$WINE_RUN_LOG" ] && sed 's/^/note: /' "$WINE_RUN_LOG"
finish
