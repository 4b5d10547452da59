#!/usr/bin/env bash
# The Debian packages `make package` left in the build folder: lintian finds
# no error in them (its warnings are printed), they unpack, the packaged
# program runs, and a program builds on the packaged library alone.
#   tests/package/deb.sh BUILD
set -u
BUILD=${1:?usage: deb.sh BUILD}
SRC=$(cd "$(dirname "$0")/../.." && pwd)
DIR=$(mktemp -d /tmp/qdeb.XXXXXX)
trap 'rm -rf "$DIR"' EXIT
# shellcheck source=tests/package/checks.sh
. "$SRC/tests/package/checks.sh"

version=$(sed -n 's/^project(quorvandine VERSION \([0-9.]*\).*/\1/p' "$SRC/CMakeLists.txt")
arch=$(dpkg --print-architecture)
program_deb=$BUILD/quorvandine_${version}_${arch}.deb
dev_deb=$BUILD/libquorvandine-dev_${version}_${arch}.deb

both_there() { [ -f "$program_deb" ] && [ -f "$dev_deb" ] || { ls "$BUILD"/*.deb; return 1; }; }
check "both packages are there" both_there

no_lintian_error() {
    lintian --display-info --tag-display-limit 0 "$program_deb" "$dev_deb" > "$DIR/lintian" 2>&1
    sed 's/^/  lintian: /' "$DIR/lintian"
    ! grep -q '^E:' "$DIR/lintian"
}
check "lintian reports no error" no_lintian_error
# Stripped as Debian strips: no compiler's notes left in the program.
no_unneeded_section() { ! grep 'binary-has-unneeded-section' "$DIR/lintian"; }
check "lintian finds the program stripped as Debian strips" no_unneeded_section
# And the static libraries stripped of their debugging sections.
no_unstripped_library() { ! grep 'unstripped-static-library' "$DIR/lintian"; }
check "lintian finds the static libraries stripped" no_unstripped_library

unpacked() {
    dpkg-deb -x "$program_deb" "$DIR/root" && dpkg-deb -x "$dev_deb" "$DIR/root"
}
check "both unpack" unpacked

# Debian's layout: the program, its compressed manual page, each package's
# copyright naming the licence, the libraries in the multiarch folder, the
# guide and the examples beside the library.
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || echo "$(uname -m)-linux-gnu")
laid_out() {
    local f
    for f in usr/bin/quorvandine usr/share/man/man1/quorvandine.1.gz \
        usr/share/doc/quorvandine/copyright usr/share/doc/quorvandine/changelog.gz \
        usr/share/doc/libquorvandine-dev/copyright usr/include/quorvandine/txtwnd.h \
        "usr/lib/$multiarch/libquorvandine_txtwnd.a" "usr/lib/$multiarch/pkgconfig/quorvandine.pc" \
        "usr/lib/$multiarch/cmake/Quorvandine/QuorvandineConfig.cmake" \
        usr/share/doc/libquorvandine-dev/library.md.gz \
        usr/share/doc/libquorvandine-dev/examples/consumer/consumer_check.cpp; do
        [ -e "$DIR/root/$f" ] || { echo "missing: /$f"; return 1; }
    done
    grep -q "License: Expat" "$DIR/root/usr/share/doc/libquorvandine-dev/copyright" &&
        grep -q "Copyright: 2026 the Quorvandine developers" "$DIR/root/usr/share/doc/quorvandine/copyright"
}
check "laid out under /usr as Debian lays it out" laid_out

program=$DIR/root/usr/bin/quorvandine
# As Debian links its programs: one libstdc++ for every program to update.
shares_runtime() {
    readelf -d "$program" | grep -q 'NEEDED.*\[libstdc++\.so' ||
        { echo "libstdc++ is not NEEDED:"; readelf -d "$program" | grep NEEDED; return 1; }
}
check "the packaged program shares the C++ runtime" shares_runtime
says_version() { [ "$("$program" --version)" = "quorvandine $version" ]; }
check "the packaged program: --version" says_version
solves() {
    local got want
    got=$("$program" 3 5 7 0 20) || return 1
    want=$(printf 'x = 4, y = -1\nx = 9, y = -4\nx = 14, y = -7\nx = 19, y = -10')
    [ "$got" = "$want" ] || { echo "got: $got"; return 1; }
}
check "the packaged program: 3 5 7 0 20 from the command line" solves

# The packaged library alone (no build tree): the packaged consumer's
# headless check with the packaged pkg-config file.
builds_on_packaged_library() {
    local flags consumer=$DIR/root/usr/share/doc/libquorvandine-dev/examples/consumer
    flags=$(PKG_CONFIG_PATH=$DIR/root/usr/lib/$multiarch/pkgconfig \
        pkg-config --cflags --libs quorvandine-headless) || return 1
    # shellcheck disable=SC2086 # the flags are words
    c++ -std=c++20 -I"$consumer" "$consumer/consumer_check.cpp" \
        "$consumer/fatal.cpp" -o "$DIR/check" $flags > "$DIR/log" 2>&1 &&
        "$DIR/check" > "$DIR/log" 2>&1 || { cat "$DIR/log"; return 1; }
}
check "a program builds on the packaged library and runs" builds_on_packaged_library

# The examples as a user gets them: a copy of the packaged folder builds
# on the packaged library, with find_package and with pkg-config.
examples_build() {
    cp -R "$DIR/root/usr/share/doc/libquorvandine-dev/examples" "$DIR/examples" || return 1
    cmake -S "$DIR/examples" -B "$DIR/examples/build" -G Ninja \
        -DCMAKE_FIND_ROOT_PATH="$DIR/root" -DCMAKE_PREFIX_PATH=/usr \
        -DCMAKE_FIND_ROOT_PATH_MODE_PACKAGE=ONLY > "$DIR/log" 2>&1 &&
        cmake --build "$DIR/examples/build" >> "$DIR/log" 2>&1 &&
        [ -x "$DIR/examples/build/colour_picker" ] && [ -x "$DIR/examples/build/pager" ] ||
        { cat "$DIR/log"; return 1; }
    PKG_CONFIG_PATH=$DIR/root/usr/lib/$multiarch/pkgconfig make -C "$DIR/examples" > "$DIR/log" 2>&1 &&
        [ -x "$DIR/examples/bin/colour_picker" ] && [ -x "$DIR/examples/bin/form_check" ] ||
        { cat "$DIR/log"; return 1; }
}
check "the packaged examples build from a copy, with find_package and with pkg-config" examples_build

# The packaged guide points only at what its reader has: each file it names
# in the package (the examples, the headers, /usr), or plainly the user's
# own; nothing of the source tree, its README or its make targets.
guide_names_what_is_packaged() {
    local guide=$DIR/guide.md doc=$DIR/root/usr/share/doc/libquorvandine-dev bad=0 name
    zcat "$doc/library.md.gz" > "$guide" || return 1
    while IFS= read -r name; do
        case $name in
        tests/* | build/* | src/* | docs/* | scripts/* | bench/* | *README* | make\ [a-z]*)
            echo "names what the package lacks: $name"
            bad=1
            ;;
        examples/*)
            local path=${name%% *}
            [ -e "$doc/$path" ] || { echo "no such example: $name"; bad=1; }
            ;;
        /usr/*)
            [ -e "$DIR/root${name%% *}" ] || { echo "not in the package: $name"; bad=1; }
            ;;
        include/quorvandine/\*.h) ;; # the headers, as a pattern
        *.h)
            local header=${name#<quorvandine/}
            header=${header%>}
            [ -e "$DIR/root/usr/include/quorvandine/$header" ] ||
                [ -n "$(find "$doc/examples" -name "$header")" ] ||
                { echo "no such header: $name"; bad=1; }
            ;;
        esac
    done < <(grep -o '`[^`]*`' "$guide" | tr -d '`' | sort -u)
    # Prose that sends the reader to the source tree (the page's own note,
    # "The README of <name> …", names the user's README, not ours).
    grep -n "this repository\|[Ss]ee the README\|the README on\|our README" "$guide" && bad=1
    return $bad
}
check "the packaged guide names only what the package holds or the user writes" \
    guide_names_what_is_packaged

checks_summary packages
