#!/usr/bin/env bash
# Keys typed in one burst right after the first screen, under wine in tmux:
# the same burst BURSTS times (200 unless told; LANES programs at a time, 4
# unless told), each time in a program just started, and every key must
# arrive: the screen is the headless host's for the same keys, with nothing
# echoed beside it. Then a pasted line ending CR LF, which must leave the
# listing on the screen. WINEPREFIX and WINEDEBUG come from the test's
# environment (tests/windows/wine_session.sh).
#   burst.sh BUILD_WINDOWS
# wine starts its programs slowly on a machine loaded by the other suites.
WAIT_LIMIT=20
. "$(dirname "$0")/../e2e/lib.sh"
command -v wine >/dev/null || { echo "FAIL: wine is not installed"; exit 1; }
EXE=$BUILD/quorvandine.exe
BURSTS=${BURSTS:-200}
LANES=${LANES:-4}

# Enter and Backspace among them: those are the keys a terminal's own line
# editing takes.
burst=(x 3 Tab 5 Tab 7 9 BSpace Tab 0 Tab 2 0 Enter)
want=$(bash "$(dirname "$0")/wine_run.sh" "$BUILD/tests/windows/headless_screen.exe" "${burst[@]}" | tr -d '\r' | sed 's/ *$//')
[ -n "$want" ] || { echo "FAIL: the headless host gave no screen"; exit 1; }
printf '%s\n' "$want" >"$DIR/want"

# lane N COUNT: COUNT runs, each in a tmux server of its own; a run's screen
# goes to $DIR/lane.N.K when it is not the one wanted, a start's that never
# showed its first screen to $DIR/unstarted.N.K.TRY (made again twice at most
# a lane).
lane() {
    local n=$1 count=$2 k sock tries=0
    for ((k = 0; k < count; k++)); do
        # Three runs that lost keys tell enough: the rest are not waited for.
        [ "$(find "$DIR" -maxdepth 1 -name 'lane.*' | wc -l)" -ge 3 ] && return
        sock=$DIR/s.$n.$k.$tries # a socket reused right after kill-server can fail
        tmux -S "$sock" -f "$DIR/tmux.conf" new-session -d -x 80 -y 25 -s t "wine $EXE"
        local i=0 shown=1
        until tmux -S "$sock" capture-pane -p -t t | grep -qF "Press any key"; do
            [ $((i += 1)) -gt $((WAIT_LIMIT * 100)) ] && { shown=0; break; }
            sleep 0.01
        done
        # A start whose first screen never came (wine on a loaded machine has
        # hung so, the pane blank) is no burst after the first screen: it is
        # counted apart, and the run made again.
        if [ $shown = 0 ]; then
            tmux -S "$sock" capture-pane -p -t t | head -n 25 >"$DIR/unstarted.$n.$k.$tries"
            tmux -S "$sock" kill-server 2>/dev/null
            [ $((tries += 1)) -lt 3 ] && k=$((k - 1))
            continue
        fi
        tmux -S "$sock" send-keys -t t "${burst[@]}"
        # Until the screen is the one wanted, or WAIT_LIMIT s: on a loaded
        # machine wine can take seconds to draw the listing.
        local got='' j=0
        while [ $j -lt $((WAIT_LIMIT * 50)) ]; do
            got=$(tmux -S "$sock" capture-pane -p -t t | head -n 25 | sed 's/ *$//')
            [ "$got" = "$want" ] && break
            sleep 0.02
            j=$((j + 1))
        done
        [ "$got" = "$want" ] || printf '%s\n' "$got" >"$DIR/lane.$n.$k"
        tmux -S "$sock" kill-server 2>/dev/null
        echo $((k + 1)) >"$DIR/done.$n"
    done
}

per_lane=$(((BURSTS + LANES - 1) / LANES))
pids=()
for ((n = 0; n < LANES; n++)); do
    lane "$n" "$per_lane" &
    pids+=($!)
done
wait "${pids[@]}"
runs=$(cat "$DIR"/done.* 2>/dev/null | awk '{ n += $1 } END { print n + 0 }')
lost=$(find "$DIR" -maxdepth 1 -name 'lane.*' | wc -l)
check "$runs bursts right after the first screen: every key arrived in each ($lost runs lost some)" test "$lost" = 0
for f in $(find "$DIR" -maxdepth 1 -name 'lane.*' | head -2); do
    echo "--- $(basename "$f"): wanted, then got"
    diff "$DIR/want" "$f" | head -12 | sed 's/^/    /'
done

# A paste of a line ending CR LF into the form: wine's console gives the LF
# as a key of its own, which must not take the listing away. A start that
# shows no first screen is made again, as in the lanes.
for try in 1 2 3; do
    start "wine $EXE"
    wait_for "Press any key" >/dev/null && break
    screen | head -n 25 >"$DIR/unstarted.paste.$try"
    cp "$DIR/stderr" "$DIR/stderr-of-unstarted.paste.$try" 2>/dev/null
    [ $try -lt 3 ] && stop
done
keys x
wait_for "Solve                     ______x" >/dev/null
t send-keys -t t -H 33 09 35 09 37 09 30 09 32 30 0d 0a
# A stray LF would bring the form back over it at once: the listing's
# prompt must stay for half a second.
prompt='Press Esc to quit, any other key to return'
check "a pasted line ending CR LF: the listing" wait_for "$prompt"
stays() {
    local i
    for i in $(seq 20); do
        [ "$(row 5)" = "$prompt" ] || return 1
        sleep 0.025
    done
}
check "...and it stays" stays
keys Escape
wait_for "realy want" >/dev/null
keys y
check "the paste: status 0" test "$(wait_status)" = 0
stop

# A start that hangs now and then is wine's (its console host once crashed
# in its gdi32 as it started, the pane left blank); more than two in a test
# are not.
unstarted=$(find "$DIR" -maxdepth 1 -name 'unstarted.*' | wc -l)
check "the first screen within $WAIT_LIMIT s in every start but two at most ($unstarted did not show it)" \
    test "$unstarted" -le 2
for f in $(find "$DIR" -maxdepth 1 -name 'unstarted.*' | head -1); do
    echo "--- $(basename "$f"): the pane after $WAIT_LIMIT s"
    grep -v '^ *$' "$f" | head -12 | sed 's/^/    /'
    if [ -s "$DIR/stderr-of-$(basename "$f")" ]; then head -3 "$DIR/stderr-of-$(basename "$f")" | sed 's/^/    /'; fi
done

finish
