#!/usr/bin/env bash
# Key encodings beyond the common terminals' forms, written into the pane as
# raw bytes: Alt with a string's introducer and the keys after it, the CSI u
# encoding and modifyOtherKeys, a terminal description whose keys collide
# with the built-in forms, an Esc before a dropped sequence, 8-bit controls;
# then the same in the form and the listing, where nothing typed may be lost.
. "$(dirname "$0")/lib.sh"

raw() { t send-keys -t t -H "$@"; }

# shows CODE [EARLIER]: the key viewer shows CODE, and EARLIER (codes, newest
# first) before it.
shows() {
    wait_for "key code $(printf %3d "$1") " || return 1
    [ -z "${2:-}" ] || wait_for "Before it:  $2 "
}

start "TERM=xterm-256color LANG=C.UTF-8 $RUN $BUILD/showkeys"
wait_for "Key view" >/dev/null
raw 1b 5d
sleep 0.04
raw 62
check "Alt-] then b 40 ms later: 283 (0x1B00), then b" shows 98 283
raw 1b 50 61 1b 58 0d
check "Alt-Shift-P a, Alt-Shift-X Enter: every key" shows 13 "301 97 281"
raw 1b 5d 31 31 3b 72 67 62 3a 30 30 30 30 2f 30 30 30 30 2f 30 30 30 30 07 7a
check "a reply string, whole and at once, dropped: z after Enter" shows 122 "13 301"
raw 1b 5b 39 3b 35 75
check "CSI 9;5u: Ctrl-Tab (404)" shows 404
raw 1b 5b 31 33 3b 32 75 1b 5b 31 32 37 3b 35 75
check "CSI 13;2u, CSI 127;5u: Shift-Enter 13, Ctrl-Backspace 127" shows 127 "13 404"
raw 1b 5b 32 37 3b 35 3b 31 33 7e
check "CSI 27;5;13~: Ctrl-Enter (10)" shows 10
raw 1b 5b 39 37 3b 35 75 1b 5b 39 37 3b 31 3a 33 75 7a
check "CSI 97;5u: Ctrl-a (1); its release nothing" shows 122 "1 10"
raw 1b 1b 5b 49
check "Esc then a focus report: Esc" shows 27 122
raw 7a 1b 1b 5b 3c 30 3b 31 3b 31 4d
check "Esc then a mouse click: Esc" shows 27 122
raw c2 9b 41
check "c2 9b 41: Up (328)" shows 328
raw 31 9b 33 7e
check "1, 9b 33 7e: 1, then Del (339)" shows 339 "49 328"
raw 1b 01
check "Ctrl-Alt-A: Alt-A (286)" shows 286
raw 1b 5b 4d 20 c2 c3 61
check "an X10 click at column 162 and beyond: the next key kept" shows 97 286
raw 1b 5d 30 3b 74 9c 7a
check "an OSC ended by the 8-bit ST: dropped" shows 122 97
raw 1b 5b 39 39 3b 35 75
check "CSI 99;5u: Ctrl-C as its plain byte does, status 130" test "$(wait_status)" = 130
check "modes restored" modes_restored
stop

# cons25's F1 is CSI M, the X10 mouse report's beginning, and its F4 the
# built-in F1.
start "TERM=cons25 LANG=C.UTF-8 $RUN $BUILD/showkeys"
wait_for "Key view" >/dev/null
raw 1b 5b 4d 61
check "cons25: F1 (315), and the next key arrives" shows 97 315
raw 1b 5b 50
check "cons25: CSI P is F4 (318)" shows 318
keys Escape
wait_for "key code  27" >/dev/null
keys Escape
check "cons25: status 0" test "$(wait_status)" = 0
stop

form_line='Solve                     ______x + ______y = ______'
# In the form, under each TERM: an equation typed around sequences that are
# dropped or typed is kept as typed, and CSI u Enter solves it.
for term in xterm-256color screen vt100; do
    start "TERM=$term LANG=C.UTF-8 $RUN $BUILD/quorvandine"
    wait_for "Press any key" >/dev/null
    keys x
    wait_for "$form_line" >/dev/null
    keys 3
    raw 1b 5d 31 31 3b 72 67 62 3a 30 2f 30 2f 30 07    # a colour reply
    raw 1b 50 31 24 72 30 6d 1b 5c                      # a DCS reply
    raw c2 9b 49 9b 4f                                  # 8-bit focus reports
    raw 1b 5b 4d 20 c2 c3 1b 5b 39 37 3b 31 3a 33 75    # a far click, a release
    raw 1b 5d 30 3b 74 c2 9c                            # an OSC ended by U+009C
    keys Tab 5 Tab
    raw 1b 5b 35 35 3b 32 75                            # CSI u 7
    raw 1b 5b 32 37 3b 31 3b 39 7e                      # modifyOtherKeys Tab
    keys 0 Tab 2 0
    check "$term: equation kept as typed" wait_for "Solve                     3_____x + 5_____y = 7_____"
    check "$term: ...with its bounds" wait_for "0_____ < x < 20____"
    raw 1b 5b 31 33 75                                  # CSI u Enter
    check "$term: CSI u Enter solves it" wait_for "x = 19, y = -10"
    keys Escape
    wait_for "Do you realy want to quit" >/dev/null
    keys y
    check "$term: status 0" test "$(wait_status)" = 0
    stop
done

# A long listing: Alt-] and a paste of 30 keys after it are 31 keys, so they
# page on as far as 31 spaces do.
listing_after() {
    start "LANG=C.UTF-8 $RUN $BUILD/quorvandine"
    wait_for "Press any key" >/dev/null
    keys x
    wait_for "$form_line" >/dev/null
    keys 1 Tab 1 Tab 0 Tab 0 Tab 1 0 0 0 Enter
    wait_for "Press any key to continue" >/dev/null
    "$@"
    sleep 0.3
    wait_for "Press any key to continue" >/dev/null
    screen > "$DIR/listing.$1"
    keys Escape
    wait_for "Do you realy want to quit" >/dev/null
    keys y
    wait_status >/dev/null
    stop
}
alt_bracket_paste() { raw 1b 5d; literal "$(printf 'a%.0s' $(seq 30))"; }
spaces() { keys $(printf 'Space %.0s' $(seq 31)); }
listing_after spaces
listing_after alt_bracket_paste
check "31 spaces page on" grep -q "x = 7[0-9][0-9]," "$DIR/listing.spaces"
check "Alt-] and a paste after it page on as far" diff "$DIR/listing.spaces" "$DIR/listing.alt_bracket_paste"

finish
