#!/usr/bin/env bash
# The windows demo in a real terminal: frames with the right glyphs and
# colours, and the screen after the last key equal to the screen before.
. "$(dirname "$0")/lib.sh"

start "LANG=C.UTF-8 $RUN $BUILD/windows_demo"
check "backdrop shown" wait_for "Windows demo: press a key"
before=$(screen)
for i in 1 2 3 4 5; do keys Space; sleep 0.05; done
check "single frame and title" wait_for "┌─────── single ───────┐"
check "double frame" wait_for "╔═══════ double ═══════╗"
check "mixed frames" wait_for "╒═══════ mixed ════════╕"
check "blocks" wait_for "▄▄▄▄▄▄▄▄ blocks ▄▄▄▄▄▄▄▄"
keys Space
check "green window" wait_for "Green on blue"
# Green on blue: the capture carries a green foreground on a blue background.
green_on_blue() { t capture-pane -e -p -t t | grep Green | grep -qF $'\e[32m\e[44m'; }
check "green on blue attributes" green_on_blue
keys Space; keys Space
check "bright window" wait_for "Yellow frame on red."
keys Space; keys Space
check "all windows gone" wait_gone "Frame style 0"
check "screen as it began" wait_screen "$before"
keys Space
check "ends with status 0" test "$(wait_status)" = 0
check "terminal modes restored" modes_restored
stop
finish
