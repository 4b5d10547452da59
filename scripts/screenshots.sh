#!/usr/bin/env bash
# The README's two pictures, made from the build, never by hand:
#   docs/images/terminal.png  the program in xterm (under its own Xvfb), the
#                             worked example typed into the form: 3 Tab 5 Tab 7
#                             Tab 0 Tab 20
#   docs/images/page.png      the page in Chromium, the same keys
#   scripts/screenshots.sh BUILD WEB_BUILD
set -eu
build=$(cd "${1:?usage: screenshots.sh BUILD WEB_BUILD}" && pwd)
web=$(cd "${2:?usage: screenshots.sh BUILD WEB_BUILD}" && pwd)
src=$(cd "$(dirname "$0")/.." && pwd)
images=$src/docs/images
dir=$(mktemp -d /tmp/qshots.XXXXXX)
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$dir"
}
trap cleanup EXIT

# An X server of its own, its number chosen by itself.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3> "$dir/display" 2> /dev/null &
pids+=($!)
for _ in $(seq 50); do [ -s "$dir/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$dir/display")"

# xterm as Debian ships it, at 80 x 25 in a font every Debian has.
title=quorvandine-screenshot
xterm -T "$title" -geometry 80x25+0+0 -fa "DejaVu Sans Mono" -fs 11 \
    -bg black -fg grey -e "$build/quorvandine" &
pids+=($!)
window=
for _ in $(seq 100); do
    window=$(xdotool search --name "^$title\$" 2> /dev/null | head -n 1) && [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "screenshots: xterm's window never showed" >&2; exit 1; }
# Keys through XTEST to the focused window, as a keyboard types them (xterm
# ignores events sent to it by other programs).
xdotool windowfocus --sync "$window" 2> /dev/null
sleep 1
xdotool key x
sleep 0.5
for key in 3 Tab 5 Tab 7 Tab 0 Tab 2 0; do
    xdotool key "$key"
    sleep 0.05
done
sleep 1
xwd -silent -id "$window" | xwdtopnm 2> /dev/null | pnmtopng > "$images/terminal.png"
xdotool key Escape
sleep 0.3
xdotool key y

node "$src/scripts/screenshot_page.mjs" "$web/quorvandine.html" "$images/page.png"
ls -l "$images"
