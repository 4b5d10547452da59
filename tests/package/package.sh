#!/usr/bin/env bash
# The library as others get it. Installed into a temporary prefix, then
# examples/consumer (a program with its own host.h, console.h and fatal, and
# one with globals under the library's namespaced names) configured and
# built against it with CMake's find_package, the same built with pkg-config
# alone, the headless check where pkg-config finds no ncursesw, and the
# project embedded in it with add_subdirectory; each one run.
. "$(dirname "$0")/../e2e/lib.sh"
SRC=${2:?usage: package.sh BUILD_DIR SOURCE_DIR}
PREFIX=$DIR/prefix
HEADERS=$PREFIX/include/quorvandine
CONSUMER=$SRC/examples/consumer

quiet() { "$@" > "$DIR/log" 2>&1 || { cat "$DIR/log"; return 1; }; }

check "cmake --install into a temporary prefix" quiet cmake --install "$BUILD" --prefix "$PREFIX"

# Every installed header compiles on its own as <quorvandine/...> from the
# include root (so none needs a private one), and nothing of ours lands
# beside that one folder.
self_contained() {
    local h
    for h in "$HEADERS"/*.h; do
        printf '#include <quorvandine/%s>\n' "$(basename "$h")" |
            c++ -std=c++17 -fsyntax-only -I"$PREFIX/include" -x c++ - 2> "$DIR/log" ||
            { echo "$(basename "$h") does not compile alone:"; head -5 "$DIR/log"; return 1; }
    done
}
only_our_folder() {
    local entries
    entries=$(ls "$PREFIX/include")
    [ "$entries" = quorvandine ] || { echo "include/ holds: $entries"; return 1; }
}
check "installed headers are self-contained" self_contained
check "the include root holds only quorvandine/" only_our_folder

# <quorvandine/quorvandine.h> includes every other installed header.
umbrella_has_all() {
    local h missing=""
    for h in "$HEADERS"/*.h; do
        h=$(basename "$h")
        [ "$h" = quorvandine.h ] && continue
        grep -qF "#include <quorvandine/$h>" "$HEADERS/quorvandine.h" || missing="$missing $h"
    done
    [ -z "$missing" ] || { echo "quorvandine.h leaves out:$missing"; return 1; }
}
check "quorvandine.h includes every public header" umbrella_has_all

# The library's internals stay out of the installed headers.
no_internals_installed() {
    local found
    found=$(grep -lwE "note_allocation|allocation_allowed|mem_new|note_change|shown_page_mut|key_buffer|reset_machine|on_reset|scroll_rect" "$HEADERS"/*.h)
    [ -z "$found" ] || { echo "internals in: $found"; return 1; }
}
check "no internal call in an installed header" no_internals_installed

# What the libraries define outside any namespace is the classic calls and
# globals, nothing of the library's own: a program's own function or global
# of any other name cannot meet one of ours at link time.
CLASSIC="SCRN_BOTTOM SCRN_TOP SCRN_WIDTH clr_eol clrscr cls cursor_size dos_shell errwind exitpro
findfirst get_YN get_char get_vmode get_xy int86 listhead listtail peek peekb poke pokeb pwrites
scroll set_scrn_limits set_vmode set_xy wants_to_quit writec writes"
only_classic_globals() {
    local extra
    extra=$(nm -C --defined-only "$PREFIX"/lib/libquorvandine_*.a |
        awk '$2 ~ /^[TDBRVWGS]$/ { $1 = ""; $2 = ""; sub(/^  /, ""); print }' |
        grep -v '::' | sed 's/[([].*//' | grep -v '^DW\.ref\.' | sort -u |
        grep -vxF -f <(printf '%s\n' $CLASSIC) || true)
    [ -z "$extra" ] || { echo "global beyond the classic names:" $extra; return 1; }
}
check "the libraries' globals are the classic names only" only_classic_globals

# The consumer on the headless host: its window read back, then the
# library's out-of-memory end, which must be the library's message and
# status, not the consumer's own fatal.
checks_run() {
    local program=$1 status
    quiet "$program" || return 1
    "$program" oom > "$DIR/out" 2> "$DIR/err"
    status=$?
    [ $status = 1 ] || { echo "status $status after out of memory"; cat "$DIR/err"; return 1; }
    grep -q "Out of memory" "$DIR/err" || { echo "no library message:"; cat "$DIR/err"; return 1; }
    ! grep -q "consumer's own fatal" "$DIR/err" || { echo "the consumer's fatal ran"; return 1; }
}

# The terminal consumer in tmux: its form, what it hands over, quitting.
form_runs() {
    local program=$1
    start "LANG=C.UTF-8 $program"
    wait_for "│Name ____________________ │" || return 1
    literal Ada
    keys Tab
    literal London
    keys Enter
    wait_for "Hello Ada from London" || return 1
    keys x
    wait_gone "Hello Ada" > /dev/null
    keys Escape
    wait_for "Do you realy want to quit" > /dev/null
    keys y
    [ "$(wait_status)" = 0 ] || { echo "status not 0"; return 1; }
    modes_restored || return 1
    stop
}

check "find_package: configures" \
    quiet cmake -S "$CONSUMER" -B "$DIR/found" -G Ninja -DCMAKE_PREFIX_PATH="$PREFIX"
# The prefix is a hint that a library installed elsewhere (the -dev package
# on this machine) would also satisfy: what was found must be the prefix's.
found_in_prefix() {
    local found
    found=$(sed -n 's/^Quorvandine_DIR:[A-Z]*=//p' "$1/CMakeCache.txt")
    [ "$found" = "$PREFIX/lib/cmake/Quorvandine" ] || { echo "found: ${found:-nothing}"; return 1; }
}
check "find_package: found the prefix's package, no other" found_in_prefix "$DIR/found"
check "find_package: builds" quiet cmake --build "$DIR/found"
check "find_package: the headless check runs, out of memory is the library's" \
    checks_run "$DIR/found/consumer_check"
check "find_package: the form runs in a terminal" form_runs "$DIR/found/consumer"

# The guide's first program, hello.cpp and its CMakeLists.txt as the guide
# shows them, built on the installed library and run.
guide_block() { awk -v lang="$1" '$0 == "```" lang { on = 1; next } on && $0 == "```" { exit } on' "$SRC/docs/library.md"; }
mkdir -p "$DIR/hello"
guide_block cpp > "$DIR/hello/hello.cpp"
guide_block cmake > "$DIR/hello/CMakeLists.txt"
check "the guide's hello: configures" \
    quiet cmake -S "$DIR/hello" -B "$DIR/hello/build" -G Ninja -DCMAKE_PREFIX_PATH="$PREFIX"
check "the guide's hello: builds" quiet cmake --build "$DIR/hello/build"
hello_runs() {
    start "LANG=C.UTF-8 $DIR/hello/build/hello"
    wait_for "─ Hello ─" || return 1
    wait_for "Any key ends it." || return 1
    keys x
    [ "$(wait_status)" = 0 ] || { echo "status not 0"; return 1; }
    modes_restored || return 1
    stop
}
check "the guide's hello: runs" hello_runs
hello_falls_back() {
    local status
    "$DIR/hello/build/hello" < /dev/null > "$DIR/out" 2> "$DIR/err"
    status=$?
    [ $status = 0 ] || { echo "status $status without a terminal"; cat "$DIR/err"; return 1; }
    grep -q "^Hello, without a screen (.*)\.$" "$DIR/out" || { cat "$DIR/out"; return 1; }
}
check "the guide's hello: without a terminal, says so and ends well" hello_falls_back

# A program whose own globals carry the names the library keeps in pc::
# and its internal headers, with every public header included.
own_globals_run() {
    local program=$1
    start "LANG=C.UTF-8 $program"
    wait_for "mine: 210 ok, the library's: 250C" || return 1
    keys x
    [ "$(wait_status)" = 0 ] || { echo "status not 0"; return 1; }
    modes_restored || return 1
    stop
}
check "find_package: globals of the program's own under the library's names" \
    own_globals_run "$DIR/found/own_globals"

# The headless host alone where pkg-config finds no ncursesw (as where its
# development files are not installed): the package still configures for
# Quorvandine::headless, and asking for the terminal says why it cannot.
NO_PC=$DIR/no-pkgconfig
mkdir -p "$NO_PC"
check "no ncursesw: the headless check configures" \
    quiet env PKG_CONFIG_LIBDIR="$NO_PC" cmake -S "$CONSUMER" -B "$DIR/headless_only" -G Ninja \
    -DCMAKE_PREFIX_PATH="$PREFIX" -DCONSUMER_HEADLESS_ONLY=ON
check "no ncursesw: the headless check builds" quiet cmake --build "$DIR/headless_only"
no_curses_on_the_line() {
    ! ninja -C "$DIR/headless_only" -t commands consumer_check | grep -q curses ||
        { echo "the headless check's build names curses"; return 1; }
}
check "no ncursesw: nothing of curses on its compile and link lines" no_curses_on_the_line
check "no ncursesw: the headless check runs" checks_run "$DIR/headless_only/consumer_check"
terminal_refused_with_reason() {
    ! env PKG_CONFIG_LIBDIR="$NO_PC" cmake -S "$CONSUMER" -B "$DIR/terminal_missing" -G Ninja \
        -DCMAKE_PREFIX_PATH="$PREFIX" > "$DIR/log" 2>&1 ||
        { echo "configured without ncursesw"; return 1; }
    grep -q "terminal host needs ncursesw" "$DIR/log" || { cat "$DIR/log"; return 1; }
}
check "no ncursesw: asking for the terminal fails, saying why" terminal_refused_with_reason

export PKG_CONFIG_PATH=$PREFIX/lib/pkgconfig
pkg_config_reads_prefix() {
    local module found
    for module in quorvandine quorvandine-headless; do
        found=$(pkg-config --variable=pcfiledir "$module")
        [ "$found" = "$PREFIX/lib/pkgconfig" ] || { echo "$module from: ${found:-nowhere}"; return 1; }
    done
}
check "pkg-config: the prefix's files, no others" pkg_config_reads_prefix
pkg_config_builds() {
    local module=$1 out=$2 flags
    shift 2
    flags=$(pkg-config --cflags --libs "$module") || return 1
    # shellcheck disable=SC2086 # the flags are words
    quiet c++ -std=c++20 -I"$CONSUMER" "$@" "$CONSUMER/fatal.cpp" -o "$out" $flags
}
no_headless_in_terminal_libs() {
    ! pkg-config --libs quorvandine | grep -q headless ||
        { echo "quorvandine links the headless host"; return 1; }
    ! pkg-config --libs quorvandine-headless | grep -q terminal ||
        { echo "quorvandine-headless links the terminal host"; return 1; }
}
check "pkg-config: each host in its own file" no_headless_in_terminal_libs
check "pkg-config quorvandine-headless: builds" \
    pkg_config_builds quorvandine-headless "$DIR/pc_check" "$CONSUMER/consumer_check.cpp"
check "pkg-config: the headless check runs, out of memory is the library's" \
    checks_run "$DIR/pc_check"
check "pkg-config quorvandine: builds" \
    pkg_config_builds quorvandine "$DIR/pc_consumer" "$CONSUMER/consumer.cpp"
check "pkg-config: the form runs in a terminal" form_runs "$DIR/pc_consumer"
check "pkg-config quorvandine: the program with globals of its own builds" \
    pkg_config_builds quorvandine "$DIR/pc_own_globals" "$CONSUMER/own_globals.cpp"
check "pkg-config: globals of the program's own under the library's names" \
    own_globals_run "$DIR/pc_own_globals"
headless_pkg_config_without_ncursesw() {
    PKG_CONFIG_LIBDIR="$NO_PC" pkg-config --libs quorvandine-headless > /dev/null ||
        { echo "quorvandine-headless needs what pkg-config cannot find"; return 1; }
}
check "pkg-config quorvandine-headless: needs no ncursesw" headless_pkg_config_without_ncursesw

# Embedded: the project's tests, programs and install rules stay out, and
# none of its targets takes a generic name.
check "add_subdirectory: configures" \
    quiet cmake -S "$CONSUMER" -B "$DIR/embedded" -G Ninja -DQUORVANDINE_SOURCE="$SRC"
embedded_is_libraries_only() {
    local targets
    targets=$(cmake --build "$DIR/embedded" --target help | sed -n 's/: .*$//p')
    for t in quorvandine pc app host_terminal tests install; do
        if printf '%s\n' "$targets" | grep -qx "$t"; then
            echo "the embedding build has a target named $t"
            return 1
        fi
    done
}
check "add_subdirectory: no generic target, no program or install rules" embedded_is_libraries_only
# The consumer's compile line names its own folder and our include/ roots,
# never a layer's folder with its private headers.
embedded_include_path_is_ours_only() {
    local dirs bad
    dirs=$(ninja -C "$DIR/embedded" -t commands consumer | grep -F "consumer.cpp" |
        tr ' ' '\n' | sed -n 's/^-I//p;s/^-isystem//p')
    bad=$(printf '%s\n' "$dirs" | grep -v -e '/include$' -e "^$CONSUMER\$" || true)
    [ -z "$bad" ] || { echo "on the include path: $bad"; return 1; }
}
check "add_subdirectory: only include/ roots on the consumer's path" embedded_include_path_is_ours_only
check "add_subdirectory: builds" quiet cmake --build "$DIR/embedded"
check "add_subdirectory: the headless check runs, out of memory is the library's" \
    checks_run "$DIR/embedded/consumer_check"
check "add_subdirectory: the form runs in a terminal" form_runs "$DIR/embedded/consumer"
finish
