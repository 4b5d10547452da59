#!/usr/bin/env bash
# Real terminals, each under its own Xvfb, with keys pressed through the X
# server (XTEST). In urxvt, st, xterm (with its own default resources: Alt
# sends 8-bit characters) and mlterm (with Debian's configuration, the same):
# Alt with every letter and a few signs, and a typed é, in the key viewer,
# and the terminal's Alt mode after the program as it was before. In urxvt
# and st also the keypad with NumLock off and on in the key viewer and in the
# form, a resize and Ctrl-L. What the program wrote is logged by script and
# read back in libvterm (vterm_screen), resizes included. TERMINALS="st" runs
# one of them; kitty runs too, by hand, and so do xterm and mlterm for the
# keypad (KEYPAD_TERMINALS; mlterm sends nothing for the keypad's Del with
# NumLock off).
. "$(dirname "$0")/lib.sh"

for tool in Xvfb xdotool urxvt st xterm mlterm script "$BUILD/tests/vterm_screen"; do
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

# run_in TERMINAL PROGRAM [BEFORE [AFTER]]: the program in the terminal at 80
# x 25, through script; its exit status goes to $DIR/status. BEFORE and AFTER
# are shell commands run in the terminal around it. The window gets the
# focus. TMUX, should the tests run inside tmux, would say the program runs
# in it.
run_in() {
    local terminal=$1 program=$2 before=${3:-:} after=${4:-:}
    LOG=$DIR/$terminal.$(basename "$program")
    rm -f "$DIR/status" "$LOG".*
    local cmd=(script -q -f -m advanced --log-timing "$LOG.timing" --log-out "$LOG.out"
        --log-in "$LOG.in" -c "$before; env -u TMUX $RUN $program 2>$DIR/stderr; echo \$? > $DIR/status; $after")
    case $terminal in
        urxvt) urxvt -geometry 80x25 -e "${cmd[@]}" 2>"$DIR/terminal.log" & ;;
        st) st -g 80x25 -e "${cmd[@]}" 2>"$DIR/terminal.log" & ;;
        # Its own default resources: none of the user's, none of ours.
        xterm) XENVIRONMENT=/dev/null XAPPLRESDIR=/nonexistent xterm -geometry 80x25 -e "${cmd[@]}" 2>"$DIR/terminal.log" & ;;
        mlterm) mlterm -g 80x25 -e "${cmd[@]}" 2>"$DIR/terminal.log" & ;;
        kitty) LIBGL_ALWAYS_SOFTWARE=1 kitty -o initial_window_width=80c -o initial_window_height=25c \
            -o remember_window_size=no "${cmd[@]}" 2>"$DIR/terminal.log" & ;;
    esac
    TPID=$!
    WINDOW=$(timeout 10 xdotool search --sync --onlyvisible --pid "$TPID" | head -1)
    [ -n "$WINDOW" ] || { echo "FAIL: no $terminal window"; cat "$DIR/terminal.log"; exit 1; }
    # A key pressed before the focus has come is lost.
    timeout 10 xdotool windowfocus --sync "$WINDOW"
}

# The harness's screen and keys, for the real terminal.
screen() { [ -f "$LOG.timing" ] && "$RUN" "$BUILD/tests/vterm_screen" "$LOG.timing" "$LOG.out" | tail -n +2; }
keys() { xdotool key --delay 40 "$@"; }
logged_bytes() { stat -c %s "$LOG.out"; }

# shows KEY CODE AL AH [SECONDS]: the key viewer's line for the key just pressed.
shows() { keys "$1" && wait_for "$(printf 'key code %3d   AL %s   AH %s' "$2" "$3" "$4")" "${5:-8}"; }

form_line='Solve                     ______x + ______y = ______'

# probe NAME: in the terminal, asks it for its Alt mode ("meta sends Esc",
# DECRQM, which st does not answer and urxvt does not know) and its attributes (DA, which
# every terminal answers, so that the replies end) into $DIR/NAME.mode, then
# says it is ready ($DIR/NAME.ready) and reads the bytes of one key (Alt-a)
# into $DIR/NAME.key.
cat >"$DIR/probe.sh" <<'PROBE'
stty raw -echo
printf '\033[?1036$p\033[c'
IFS= read -r -s -d c -t 5 reply
printf '%s' "$reply" >"$1.mode"
touch "$1.ready"
timeout --foreground 5 head -c 2 >"$1.key"
stty sane
PROBE
probe() { echo "bash $DIR/probe.sh $DIR/$1"; }
# pressed NAME: Alt-a pressed once the probe is ready, and its bytes come.
pressed() { poll test -e "$DIR/$1.ready" && keys alt+a && poll test -s "$DIR/$1.key"; }
hex() { od -An -c "$1" | tr -s ' \n' ' '; }
# The mode's reply in NAME.mode: "1036;1" (set), "1036;2" (reset), "1036;0"
# (not known), or "no answer".
mode() { grep -ao '1036;[0-9]' "$DIR/$1.mode" || echo "no answer"; }
# The terminal's Alt mode after the program as before, where it tells it.
mode_as_before() {
    case $1 in xterm | mlterm) grep -qF '1036;' "$DIR/before.mode" || return 1 ;; esac
    test -s "$DIR/before.mode" && cmp -s "$DIR/before.mode" "$DIR/after.mode"
}

# The PC's scan codes for Alt with a to z, 1, minus and comma.
alt_letters=(a:1E b:30 c:2E d:20 e:12 f:21 g:22 h:23 i:17 j:24 k:25 l:26 m:32 n:31
    o:18 p:19 q:10 r:13 s:1F t:14 u:16 v:2F w:11 x:2D y:15 z:2C 1:78 minus:82 comma:33)

for terminal in ${TERMINALS:-urxvt st xterm mlterm}; do
    start_x
    run_in "$terminal" "$BUILD/showkeys" "$(probe before)" "$(probe after)"
    check "$terminal: Alt-a before the program" pressed before
    check "$terminal: the key viewer" wait_for "Key view"
    for pair in "${alt_letters[@]}"; do
        # urxvt keeps Alt-s: its scrollback search, which then takes every key.
        [ "$terminal" = urxvt ] && [ "$pair" = s:1F ] && continue
        ah=${pair#*:}
        what="$terminal: Alt-${pair%%:*} gives AH $ah"
        if shows "alt+${pair%%:*}" $((256 + 16#$ah)) 00 "$ah" 3; then
            pass "$what"
        else # one wrong is enough: the rest would each wait in vain
            fail "$what (shown: $(screen | grep -o 'key code.*AH ..'); the other Alt keys not tried)"
            break
        fi
    done
    check "$terminal: a typed é gives 130 (0082)" shows eacute 130 82 00
    # Alt with the cursor, function and keypad keys, as without the Alt mode.
    check "$terminal: Alt-Up gives 408" shows alt+Up 408 00 98
    check "$terminal: Alt-F1 gives 360" shows alt+F1 360 00 68
    # (st sends an editing command for it.)
    [ "$terminal" != st ] &&
        check "$terminal: Alt with the keypad's Up (NumLock off) gives 408" shows alt+KP_Up 408 00 98
    keys Escape
    wait_for "key code  27" >/dev/null
    keys Escape
    check "$terminal: the key viewer ends with status 0" test "$(wait_status)" = 0
    check "$terminal: Alt-a after the program" pressed after
    check "$terminal: the Alt mode as before (before $(mode before), after $(mode after))" \
        mode_as_before "$terminal"
    check "$terminal: Alt-a sends what it sent before (before:$(hex "$DIR/before.key") after:$(hex "$DIR/after.key"))" \
        cmp -s "$DIR/before.key" "$DIR/after.key"
    stop_x
    rm -f "$DIR"/before.* "$DIR"/after.*
done

for terminal in ${KEYPAD_TERMINALS:-${TERMINALS:-urxvt st}}; do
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
