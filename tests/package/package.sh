#!/usr/bin/env bash
# The library as others get it: installed into a temporary prefix, then
# examples/consumer configured and built against it with CMake and run in a
# real terminal, and a one-file program built with pkg-config alone.
. "$(dirname "$0")/../e2e/lib.sh"
SRC=${2:?usage: package.sh BUILD_DIR SOURCE_DIR}
PREFIX=$DIR/prefix
HEADERS=$PREFIX/include/quorvandine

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

check "examples/consumer configures with find_package" \
    quiet cmake -S "$SRC/examples/consumer" -B "$DIR/consumer" -G Ninja -DCMAKE_PREFIX_PATH="$PREFIX"
check "examples/consumer builds" quiet cmake --build "$DIR/consumer"

start "LANG=C.UTF-8 $DIR/consumer/consumer"
check "its form window opens" wait_for "│Name ____________________ │"
literal Ada
keys Tab
literal London
keys Enter
check "the form hands over what was typed" wait_for "Hello Ada from London"
keys x
wait_gone "Hello Ada" > /dev/null
keys Escape
wait_for "Do you realy want to quit" > /dev/null
keys y
check "it ends with status 0" test "$(wait_status)" = 0
check "terminal modes restored" modes_restored
stop

export PKG_CONFIG_PATH=$PREFIX/lib/pkgconfig
probe_builds() {
    local flags
    flags=$(pkg-config --cflags --libs quorvandine) || return 1
    # shellcheck disable=SC2086 # the flags are words
    quiet c++ -std=c++20 "$SRC/tests/package/pkg_config_probe.cpp" -o "$DIR/probe" $flags
}
check "a one-file program builds with pkg-config --cflags --libs" probe_builds
check "and runs" quiet "$DIR/probe"
finish
