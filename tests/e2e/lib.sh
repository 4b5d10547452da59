# The end-to-end harness: a private tmux server per test, polled, never slept
# on a fixed time, always cleaned up.
set -u

BUILD=${1:?usage: test.sh BUILD_DIR}
BUILD=$(cd "$BUILD" && pwd)
# Every program of the build runs through this: a cross build's emulator, or
# the program itself.
RUN=$BUILD/tests/run_on_target
command -v tmux >/dev/null || { echo "FAIL: tmux is not installed"; exit 1; }

DIR=$(mktemp -d /tmp/qe2e.XXXXXX)
SOCK=$DIR/sock
FAILS=0
PASSES=0
cleanup() { tmux -S "$SOCK" kill-server 2>/dev/null; rm -rf "$DIR"; }
trap cleanup EXIT
# Ended from outside (the test's time limit, which the test's `timeout`
# reaches before ctest's kill): said on the script's own output, since the
# step under way may have its output elsewhere, and cleaned up on the way out.
exec 3>&1
trap 'echo "FAIL: $(basename "$0") ended from outside after $SECONDS s" >&3; exit 1' TERM INT
cat > "$DIR/tmux.conf" <<'CONF'
set -g status off
set -g remain-on-exit on
set -g remain-on-exit-format ""
set -g history-limit 0
CONF

t() { tmux -S "$SOCK" "$@"; }

# start 'command': runs the command in an 80 x 25 pane ($COLS_WIDE x $ROWS
# when they are set); its exit status goes to $DIR/status, its stderr to $DIR/stderr, and
# the terminal modes after it ended to $DIR/stty.after.
start() {
    local cmd=$1
    rm -f "$DIR/status" "$DIR/stderr" "$DIR/stty.after"
    t -f "$DIR/tmux.conf" new-session -d -x "${COLS_WIDE:-80}" -y "${ROWS:-25}" -s t \
        "trap : INT QUIT; stty -a > $DIR/stty.before; $cmd 2>$DIR/stderr; echo \$? > $DIR/status.tmp; stty -a > $DIR/stty.after; mv $DIR/status.tmp $DIR/status"
}

screen() { t capture-pane -p -t t; }
keys() { t send-keys -t t "$@"; }
literal() { t send-keys -t t -l "$1"; }
# row N: screen row N (0 the top) as text.
row() { screen | sed -n "$(($1 + 1))p"; }
cursor() { t display -p -t t '#{cursor_x},#{cursor_y}'; }
normal_screen() { [ "$(t display -p -t t '#{alternate_on}')" = 0 ]; }

# How long a wait polls before it fails, in seconds: WAIT_LIMIT, 8 unless a
# test whose programs start slowly (wine's, on a loaded machine) sets more.
WAIT_LIMIT=${WAIT_LIMIT:-8}

# wait_for 'text' [timeout seconds]: polls the screen until it shows the text.
wait_for() {
    local want=$1 limit=${2:-$WAIT_LIMIT} i=0
    while [ $i -lt $((limit * 40)) ]; do
        screen | grep -qF -- "$want" && return 0
        sleep 0.025
        i=$((i + 1))
    done
    return 1
}

# poll command...: runs the command every 25 ms until it succeeds
# (WAIT_LIMIT s at most).
poll() {
    local i=0
    while [ $i -lt $((WAIT_LIMIT * 40)) ]; do
        "$@" && return 0
        sleep 0.025
        i=$((i + 1))
    done
    return 1
}

# wait_gone 'text': polls until the screen no longer shows the text.
not_shown() { ! screen | grep -qF -- "$1"; }
wait_gone() { poll not_shown "$1"; }

# wait_screen "$text": polls until the whole screen equals the text.
screen_is() { [ "$(screen)" = "$1" ]; }
wait_screen() { poll screen_is "$1"; }

wait_status() {
    local i=0
    while [ $i -lt $((WAIT_LIMIT * 50)) ]; do
        [ -f "$DIR/status" ] && { cat "$DIR/status"; return 0; }
        sleep 0.025
        i=$((i + 1))
    done
    echo timeout
    return 1
}

pass() { PASSES=$((PASSES + 1)); echo "ok: $1"; }
fail() {
    FAILS=$((FAILS + 1))
    echo "FAIL: $1"
    echo "--- screen ---"; screen 2>/dev/null | cat -A | head -30
    [ -s "$DIR/stderr" ] && { echo "--- stderr ---"; head -20 "$DIR/stderr"; }
}
check() { local what=$1; shift; if "$@"; then pass "$what"; else fail "$what"; fi; }

stop() { t kill-server 2>/dev/null; sleep 0.05; }

# The modes the shell had before the program equal those after it.
modes_restored() { [ -f "$DIR/stty.after" ] && diff -q "$DIR/stty.before" "$DIR/stty.after" >/dev/null; }

finish() {
    echo "$PASSES passed, $FAILS failed"
    [ $FAILS -eq 0 ]
}
