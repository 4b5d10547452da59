#!/usr/bin/env bash
# urxvt and st, each under its own Xvfb, with keys pressed through the X
# server (XTEST): the keypad with NumLock off and on in the key viewer and in
# the form, a resize and Ctrl-L. What the program wrote is logged by script
# and read back in libvterm (vterm_screen), resizes included. TERMINALS="st"
# runs one of them; xterm, mlterm and kitty run too, by hand (mlterm sends nothing
# for the keypad's Del with NumLock off).
. "$(dirname "$0")/lib.sh"

for tool in Xvfb xdotool urxvt st script "$BUILD/tests/vterm_screen"; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (scripts/setup.sh)"; exit 1; }
done

XPID='' TPID='' LOG=''
stop_x() {
    [ -n "$TPID" ] && kill "$TPID" 2>/dev/null && wait "$TPID" 2>/dev/null
    [ -n "$XPID" ] && kill "$XPID" 2>/dev/null && wait "$XPID" 2>/dev/null
    TPID='' XPID=''
}
trap 'stop_x; cleanup' EXIT

# A display of its own: Xvfb picks a free number and writes it to the fd.
start_x() {
    rm -f "$DIR/display"
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$DIR/display" 2>"$DIR/xvfb.log" &
    XPID=$!
    poll test -s "$DIR/display" || { echo "FAIL: Xvfb did not start"; cat "$DIR/xvfb.log"; exit 1; }
    export DISPLAY=":$(cat "$DIR/display")"
}

# run_in TERMINAL PROGRAM: the program in the terminal at 80 x 25, through
# script; its exit status goes to $DIR/status. The window gets the focus.
# TMUX, should the tests run inside tmux, would say the program runs in it.
run_in() {
    local terminal=$1 program=$2
    LOG=$DIR/$terminal.$(basename "$program")
    rm -f "$DIR/status" "$LOG".*
    local cmd=(script -q -f -m advanced --log-timing "$LOG.timing" --log-out "$LOG.out"
        --log-in "$LOG.in" -c "env -u TMUX $RUN $program 2>$DIR/stderr; echo \$? > $DIR/status")
    case $terminal in
        urxvt) urxvt -geometry 80x25 -e "${cmd[@]}" 2>"$DIR/terminal.log" & ;;
        st) st -g 80x25 -e "${cmd[@]}" 2>"$DIR/terminal.log" & ;;
        xterm) xterm -geometry 80x25 -e "${cmd[@]}" 2>"$DIR/terminal.log" & ;;
        mlterm) mlterm -g 80x25 -e "${cmd[@]}" 2>"$DIR/terminal.log" & ;;
        kitty) LIBGL_ALWAYS_SOFTWARE=1 kitty -o initial_window_width=80c -o initial_window_height=25c \
            -o remember_window_size=no "${cmd[@]}" 2>"$DIR/terminal.log" & ;;
    esac
    TPID=$!
    WINDOW=$(timeout 10 xdotool search --sync --pid "$TPID" | head -1)
    [ -n "$WINDOW" ] || { echo "FAIL: no $terminal window"; cat "$DIR/terminal.log"; exit 1; }
    xdotool windowfocus "$WINDOW"
}

# The harness's screen and keys, for the real terminal.
screen() { [ -f "$LOG.timing" ] && "$RUN" "$BUILD/tests/vterm_screen" "$LOG.timing" "$LOG.out" | tail -n +2; }
keys() { xdotool key --delay 40 "$@"; }
logged_bytes() { stat -c %s "$LOG.out"; }

# shows KEY CODE AL AH: the key viewer's line for the key just pressed.
shows() { keys "$1" && wait_for "$(printf 'key code %3d   AL %s   AH %s' "$2" "$3" "$4")"; }

form_line='Solve                     ______x + ______y = ______'

for terminal in ${TERMINALS:-urxvt st}; do
    start_x
    run_in "$terminal" "$BUILD/showkeys"
    check "$terminal: the key viewer" wait_for "Key view"
    # The X server starts with NumLock off.
    for key in KP_Home:327:47 KP_Up:328:48 KP_Prior:329:49 KP_Left:331:4B KP_Right:333:4D \
        KP_End:335:4F KP_Down:336:50 KP_Next:337:51 KP_Insert:338:52 KP_Delete:339:53; do
        IFS=: read -r name code ah <<<"$key"
        check "$terminal: NumLock off, $name gives $code" shows "$name" "$code" 00 "$ah"
    done
    keys KP_Begin z
    check "$terminal: NumLock off, the keypad's 5 gives nothing" wait_for "Before it:  339 "
    keys Num_Lock
    # As the digits' own keys: a terminal sends the keypad's digits as text.
    for key in KP_7:55:37:08 KP_5:53:35:06 KP_0:48:30:0B KP_Decimal:46:2E:34; do
        IFS=: read -r name code al ah <<<"$key"
        check "$terminal: NumLock on, $name types $code" shows "$name" "$code" "$al" "$ah"
    done
    keys Num_Lock Escape
    wait_for "key code  27" >/dev/null
    keys Escape
    check "$terminal: the key viewer ends with status 0" test "$(wait_status)" = 0
    stop_x

    start_x
    run_in "$terminal" "$BUILD/quorvandine"
    wait_for "Press any key" >/dev/null
    keys x
    check "$terminal: the form" wait_for "$form_line"
    keys 1 2 KP_Left KP_Left 9
    check "$terminal: NumLock off, keypad Left moves the cursor in the form" wait_for "92____x +"
    keys Num_Lock Tab KP_7 KP_8 Num_Lock
    check "$terminal: NumLock on, the keypad types digits" wait_for "92____x + 78____y"
    before=$(screen)
    # A bigger window: the page redrawn where it was, nothing else anywhere.
    xdotool windowsize "$WINDOW" 1100 700
    redrawn_bigger() {
        screen > "$DIR/now"
        [ "$(wc -l <"$DIR/now")" -gt 25 ] && [ -z "$(LC_ALL=C.UTF-8 sed -E 's/^.{0,80}//' "$DIR/now" | tr -d ' \n')" ] &&
            [ "$(head -25 "$DIR/now")" = "$before" ] && [ -z "$(tail -n +26 "$DIR/now" | tr -d ' \n')" ]
    }
    check "$terminal: resized, the form as it was and the rest blank" poll redrawn_bigger
    after_resize=$(screen)
    bytes=$(logged_bytes)
    keys ctrl+l
    # The terminal cleared, then the page drawn again.
    repainted() {
        tail -c +$((bytes + 1)) "$LOG.out" | grep -qF $'\e[H\e[2J' && [ "$(screen)" = "$after_resize" ]
    }
    check "$terminal: Ctrl-L repaints it all, the same" poll repainted
    keys Escape
    wait_for "Do you realy want to quit" >/dev/null
    keys y
    check "$terminal: status 0" test "$(wait_status)" = 0
    stop_x
done

finish
