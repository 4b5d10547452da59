#!/usr/bin/env bash
# Keys from every common terminal, written into the pane as raw bytes: the
# key viewer's codes and the form under several TERM values, Esc timing, a
# lost terminal and Ctrl-L.
. "$(dirname "$0")/lib.sh"

raw() { t send-keys -t t -H "$@"; }

# What each form of each key must give: "hex bytes:key code".
forms=(
    "1b 5b 31 7e:327" "1b 5b 37 7e:327" "1b 5b 48:327" "1b 4f 48:327"    # Home
    "1b 5b 34 7e:335" "1b 5b 38 7e:335" "1b 5b 46:335" "1b 4f 46:335"    # End
    "1b 4f 50:315" "1b 5b 31 31 7e:315" "1b 5b 5b 41:315"                # F1
    "1b 5b 31 3b 35 43:372" "1b 5b 31 3b 32 44:331"                      # Ctrl-Right, Shift-Left
    "1b 5b 33 7e:339" "1b 5b 5a:271" "1b 5b 32 24:338"                   # Del, Shift-Tab, rxvt Shift-Ins
    "1b 4f 4d:13" "1b 4f 71:49"                                          # keypad Enter, keypad 1
    "1b 0d:284" "1b 7f:270" "1b 09:421" "1b 2c:307"                      # Alt-Enter, -Backspace, -Tab, -,
    "1b 1b 5b 41:408"                                                    # Alt-Up
    "1c:28" "0a:10" "0d:13"                                              # Ctrl-\, Ctrl-J, Enter
)

# Between two keys a 'z' (122), so that equal codes in a row are seen.
viewer_keys() {
    local term=$1 pair
    start "TERM=$term LANG=C.UTF-8 $RUN $BUILD/showkeys"
    wait_for "Key view" >/dev/null
    for pair in "${forms[@]}"; do
        # The Linux console's Shift-Tab is Esc Tab, as its description says.
        [ "$term" = linux ] && [ "$pair" = "1b 09:421" ] && pair="1b 09:271"
        raw ${pair%%:*}
        check "$term: ${pair%%:*} gives ${pair#*:}" wait_for "key code $(printf %3d "${pair#*:}") "
        raw 7a
        wait_for "key code 122" >/dev/null
    done
    # A mouse click (X10 and SGR) gives no key at all: the next key is 'a'.
    raw 1b 5b 4d 20 21 21 1b 5b 3c 30 3b 34 30 3b 31 4d 61
    check "$term: mouse reports dropped" wait_for "Before it:  122 "
    check "$term: ...and the key after them taken" wait_for "key code  97 "
    # The rest of a sequence 30 ms after its start still belongs to it.
    raw 1b 5b
    sleep 0.03
    raw 33 7e
    check "$term: ESC [ then 3~ later is Del" wait_for "key code 339 "
    check "$term: ...nothing of it typed" wait_for "Before it:  97 122"
    keys Escape
    wait_for "key code  27" >/dev/null
    keys Escape
    check "$term: Ctrl-\\ did not end it; two Esc do, status 0" test "$(wait_status)" = 0
    check "$term: modes restored (the quit character too)" modes_restored
    stop
}

form_line='Solve                     ______x + ______y = ______'
# The typed equation survives Alt-Enter, Alt-Backspace, Alt-Space and mouse
# clicks (none of them is Esc, none types), and keypad Enter solves it.
form_keys() {
    local term=$1
    start "TERM=$term LANG=C.UTF-8 $RUN $BUILD/quorvandine"
    wait_for "Press any key" >/dev/null
    keys x
    wait_for "$form_line" >/dev/null
    raw 1b 4f 73                       # keypad 3
    keys Tab 5 Tab 7 Tab 0 Tab 2 0
    wait_for "20____" >/dev/null
    local before
    before=$(screen)
    # Then a 9, typed where the cursor stands (after the upper bound's 20):
    # once it shows, every byte before it has been taken, and nothing but
    # the 9 may have changed on the whole screen, the line typed into too.
    raw 1b 0d 1b 7f 1b 20 1b 5b 4d 20 30 25 1b 5b 3c 30 3b 34 30 3b 31 4d 1b 5b 3c 30 3b 34 30 3b 31 6d 39
    check "$term: Alt keys and clicks typed nothing, the key after them taken" \
        wait_screen "${before/< x < 20____/< x < 209___}"
    keys BSpace
    wait_screen "$before" >/dev/null
    check "$term: no quit question" sh -c "! tmux -S $SOCK capture-pane -p -t t | grep -q 'realy want'"
    raw 1b 4f 4d                       # keypad Enter
    check "$term: keypad Enter solves" wait_for "x = 19, y = -10"
    # tmux's own keypad Enter: what it sends depends on the keypad mode
    # the program keeps the terminal in (a line feed without it). The
    # Linux console's description has no such mode; that console itself
    # sends CR for keypad Enter.
    if [ "$term" != linux ]; then
        keys x
        wait_for "$form_line" >/dev/null
        keys 1 Tab 1 Tab 5 Tab 0 Tab 3 KPEnter
        check "$term: tmux's keypad Enter solves" wait_for "x = 2, y = 3"
    fi
    keys Escape
    wait_for "Do you realy want to quit" >/dev/null
    keys y
    check "$term: status 0" test "$(wait_status)" = 0
    check "$term: keypad and cursor modes given back" \
        test "$(t display -p -t t '#{keypad_flag}#{keypad_cursor_flag}')" = 00
    stop
}

for term in xterm-256color screen vt100 linux; do
    viewer_keys "$term"
    form_keys "$term"
done

# An empty or invalid ESCDELAY is the 25 ms default, not a second.
for delay in "" "abc"; do
    start "ESCDELAY='$delay' LANG=C.UTF-8 $RUN $BUILD/showkeys"
    wait_for "Key view" >/dev/null
    began=$(date +%s%N)
    keys Escape
    wait_for "key code  27" >/dev/null
    took=$((($(date +%s%N) - began) / 1000000))
    check "ESCDELAY='$delay': Esc within 400 ms (took $took ms)" test "$took" -lt 400
    stop
done

# Ctrl-L after text written over the screen from outside, by a program that
# also hid the cursor and turned the keypad modes off: the screen as video
# memory holds it comes back, and so do the cursor and the modes.
start "LANG=C.UTF-8 $RUN $BUILD/quorvandine"
wait_for "Press any key" >/dev/null
keys x
wait_for "$form_line" >/dev/null
keys 4 2
wait_for "42____x" >/dev/null
before=$(screen)
printf '\033[3;3HWRITTEN FROM OUTSIDE\033[8;1H####\033[?25l\033[?1l\033>' > "$(t display -p -t t '#{pane_tty}')"
check "text written over the screen from outside" wait_for "WRITTEN FROM OUTSIDE"
raw 0c
check "Ctrl-L repaints the whole screen" wait_screen "$before"
cursor_and_modes() { [ "$(t display -p -t t '#{cursor_flag}#{keypad_flag}#{keypad_cursor_flag}')" = 111 ]; }
check "Ctrl-L shows the cursor and sets the keypad modes again" poll cursor_and_modes
keys 7
check "Ctrl-L typed nothing" wait_for "427___x"
stop

# The terminal closed under a wrapper shell that traps HUP: no SIGHUP comes,
# the end of input ends the program as a hang-up does, within a second.
rm -f "$DIR/status" "$DIR/wrapper"
t -f "$DIR/tmux.conf" new-session -d -x 80 -y 25 -s t \
    "sh -c 'trap : HUP; echo \$\$ > $DIR/wrapper; LANG=C.UTF-8 $RUN $BUILD/quorvandine; echo \$? > $DIR/status.tmp; mv $DIR/status.tmp $DIR/status; sleep 5'"
wait_for "Press any key" >/dev/null
program=$(pgrep -P "$(cat "$DIR/wrapper")")
began=$(date +%s%N)
t kill-server
ended() { [ -f "$DIR/status" ]; }
for _ in $(seq 80); do ended && break; sleep 0.025; done
took=$((($(date +%s%N) - began) / 1000000))
check "lost terminal: the program ends within a second (took $took ms)" test "$took" -lt 1000
check "lost terminal: status 129" test "$(cat "$DIR/status" 2>/dev/null)" = 129
check "lost terminal: no process left" sh -c "! kill -0 $program 2>/dev/null"
kill -9 "$program" "$(cat "$DIR/wrapper")" 2>/dev/null # what a failure left behind

finish
