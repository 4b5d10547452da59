#!/usr/bin/env bash
# The pick list, the form and the yes/no question in a real terminal, at
# 80 x 25 and 80 x 24: paging through a list longer than the screen, the
# highlight in reverse, the text typed into the form and the pick shown with
# it (or alone, after Esc), the question answered both ways.
. "$(dirname "$0")/lib.sh"

# The screen's row that holds `text`, with its colour escapes.
coloured_row() { t capture-pane -p -e -t t | grep -F -- "$1"; }
# The row holding `text` shows it in reverse: black on light grey.
highlighted() { coloured_row "$1" | grep -qF $'\e[30m\e[47m '"$1"; }
not_highlighted() { ! highlighted "$1"; }

run_once() {
    local rows=$1 at="$1 rows"
    ROWS=$rows start "LANG=C.UTF-8 TERM=xterm-256color $RUN $BUILD/colour_picker"
    check "$at: the list" wait_for "│ black on black"
    check "$at: its title" wait_for "─ Colours ─"
    check "$at: the first item highlighted" poll highlighted "black on black"
    keys NPage Down Down
    check "$at: PgDn turns a page" wait_for "│ light red on black"
    check "$at: Down moves the highlight" poll highlighted "yellow on black"
    check "$at: one highlight only" not_highlighted "light red on black"
    keys Enter
    check "$at: Enter asks for the sample's text" wait_for "│Sample text ________________________ │"
    literal Hello
    keys Enter
    check "$at: the pick shown" wait_for "yellow on black (0x0E)"
    check "$at: with the text typed" wait_for "│                Hello                 │"
    keys x
    check "$at: the question" wait_for "│ Pick another colour? (Y/N) │"
    keys y
    check "$at: Y comes back to the list" wait_for "│ black on black"
    keys Down Enter
    check "$at: the form again" wait_for "│Sample text ________________________ │"
    keys Escape
    check "$at: after Esc the pick alone" wait_for "blue on black (0x01)"
    keys x
    check "$at: and the question" wait_for "Pick another colour? (Y/N)"
    keys y
    check "$at: the list once more" wait_for "│ black on black"
    keys End
    check "$at: End shows the last item" poll highlighted "white on light grey"
    keys Escape
    check "$at: Esc asks again" wait_for "Pick another colour? (Y/N)"
    keys n
    check "$at: N ends with status 0" test "$(wait_status)" = 0
    check "$at: terminal modes restored" modes_restored
    stop
}
run_once 25
run_once 24
finish
