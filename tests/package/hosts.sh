#!/usr/bin/env bash
# A program of its own in a web page and in a Windows console, the way the
# guide's two sections build it: the library as built for the page and for
# Windows (this checkout's build-web and build-windows, configured with
# QUORVANDINE_INSTALL=ON as the guide's commands are) installed into
# temporary prefixes; examples/colour_picker.cpp with the guide's
# CMakeLists.txt built against each; its page opened in the three engines
# (tests/package/page_check.mjs); its .exe run under wine in tmux, and two
# copies of it in one console.
#   hosts.sh NATIVE_BUILD SOURCE_DIR WEB_BUILD WINDOWS_BUILD
# wine's prefix is NATIVE_BUILD/wine-package, made on the first run.
. "$(dirname "$0")/../e2e/lib.sh"
SRC=${2:?usage: hosts.sh NATIVE_BUILD SOURCE_DIR WEB_BUILD WINDOWS_BUILD}
WEB_BUILD=${3:?usage: hosts.sh NATIVE_BUILD SOURCE_DIR WEB_BUILD WINDOWS_BUILD}
WINDOWS_BUILD=${4:?usage: hosts.sh NATIVE_BUILD SOURCE_DIR WEB_BUILD WINDOWS_BUILD}
for build in "$WEB_BUILD" "$WINDOWS_BUILD"; do
    [ -f "$build/cmake_install.cmake" ] || { echo "FAIL: $build has no install rules (make web windows)"; exit 1; }
done
for tool in emcmake node wine wineserver x86_64-w64-mingw32-objcopy strings; do
    command -v $tool >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done
# Debian's emscripten finds its JavaScript modules there.
export NODE_PATH=/usr/share/nodejs
quiet() { "$@" > "$DIR/log" 2>&1 || { tail -n 20 "$DIR/log"; return 1; }; }

# The program's files as the guide shows them: the example's source and the
# first cmake block of the page's section.
APP=$DIR/colour_picker
mkdir -p "$APP"
cp "$SRC/examples/colour_picker.cpp" "$APP/"
awk '/^## Your program in a web page$/ { in_section = 1 }
     in_section && $0 == "```cmake" { on = 1; next }
     on && $0 == "```" { exit }
     on' "$SRC/docs/library.md" > "$APP/CMakeLists.txt"
check "the guide's CMakeLists.txt for the example" grep -q quorvandine_add_page "$APP/CMakeLists.txt"
version=$(sed -n 's/^project(colour_picker VERSION \([0-9.]*\).*/\1/p' "$APP/CMakeLists.txt")

# The page.
WEB=$DIR/web
check "the page's library: cmake --install into a prefix" quiet cmake --install "$WEB_BUILD" --prefix "$WEB"
check "the page: configures (emcmake, the prefix as a find root)" \
    quiet emcmake cmake -S "$APP" -B "$APP/page" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DCMAKE_FIND_ROOT_PATH="$WEB"
check "the page: builds" quiet cmake --build "$APP/page"
PAGE=$APP/page/colour_picker.html
SITE=$APP/page/colour_picker-site
page_made() {
    local f
    for f in "$PAGE" "$PAGE.csp" "$SITE/index.html" "$SITE/quorvandine.js" "$SITE/quorvandine.wasm" \
        "$SITE/early.js" "$SITE/page.css" "$SITE/screen-font.woff2"; do
        [ -s "$f" ] || { echo "no $f"; return 1; }
    done
}
check "the page: the single file, its policy and the site's files" page_made
# Drawn into the page by its build: the program's first screen, the list.
first_frame() {
    local f
    for f in "$PAGE" "$SITE/index.html"; do
        grep -q '<title>Colour picker</title>' "$f" || { echo "$f: not the program's title"; return 1; }
        grep -q '<span class="f0 m"> black on black  *</span>' "$f" || { echo "$f: no list in its first frame"; return 1; }
        ! grep -q 'Quorvandine gives\|<title>Quorvandine' "$f" || { echo "$f: names the solver"; return 1; }
    done
}
check "the page: the program's title, its first screen drawn in" first_frame
for engine in chromium firefox webkit; do
    check "the page in $engine" node "$SRC/tests/package/page_check.mjs" $engine "$PAGE" "$SITE"
done

# Windows.
WIN=$DIR/windows
check "Windows' library: cmake --install into a prefix" quiet cmake --install "$WINDOWS_BUILD" --prefix "$WIN"
check "Windows: configures (the installed toolchain file, the prefix as a find root)" \
    quiet cmake -S "$APP" -B "$APP/windows" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    --toolchain "$WIN/share/quorvandine/windows/mingw-w64.cmake" -DCMAKE_FIND_ROOT_PATH="$WIN"
check "Windows: builds" quiet cmake --build "$APP/windows"
EXE=$APP/windows/colour_picker.exe
x86_64-w64-mingw32-objcopy -O binary -j .rsrc "$EXE" "$DIR/rsrc" 2>/dev/null
strings -el "$DIR/rsrc" > "$DIR/version"
strings "$DIR/rsrc" > "$DIR/manifest"
value_of() { grep -A1 -x "$1" "$DIR/version" | sed -n 2p; }
for pair in "ProductName=Colour picker" "FileVersion=$version" "ProductVersion=$version" \
    "FileDescription=The text mode's colours, picked" "OriginalFilename=colour_picker.exe" \
    "InternalName=colour_picker"; do
    check "Windows: version resource ${pair%%=*} '${pair#*=}' (got '$(value_of "${pair%%=*}")')" \
        test "$(value_of "${pair%%=*}")" = "${pair#*=}"
done
check "Windows: the manifest is the program's" \
    grep -q "name=\"Colour.picker\" version=\"$version.0\"" "$DIR/manifest"

export WINEPREFIX=$BUILD/wine-package WINEDEBUG=-all
mkdir -p "$WINEPREFIX"
# One wine server for the checks below, ended with them (its prefix is ours).
wineserver -p60 < /dev/null > /dev/null 2>&1 || true
timeout 120 wine cmd /c exit < /dev/null > /dev/null 2>&1
trap 'wineserver -k 2>/dev/null; cleanup' EXIT

start "cd $APP/windows && wine colour_picker.exe"
check "Windows: the list in the console" wait_for "│ black on black"
keys Down Enter
check "Windows: a pick asks for the text" wait_for "│Sample text ________________________ │"
literal Hi
keys Enter
check "Windows: the sample" wait_for "blue on black (0x01)"
keys x
check "Windows: the question" wait_for "│ Pick another colour? (Y/N) │"
keys y
check "Windows: Y comes back to the list" wait_gone "Pick another colour"
keys Escape
wait_for "Pick another colour? (Y/N)" > /dev/null
keys n
check "Windows: N ends with status 0" test "$(wait_status)" = 0
stop

# The one-copy check by the program's own name: the second copy refuses
# with it, the first goes on.
TWO=$WINDOWS_BUILD/tests/windows/two_copies.exe
if [ -f "$TWO" ]; then
    cp "$TWO" "$APP/windows/"
    start "cd $APP/windows && wine cmd /c 'two_copies.exe colour_picker.exe colour_picker'"
    refused() { tr -d "\r" < "$DIR/stderr" 2>/dev/null | grep -qx "colour_picker: another copy is running in this console"; }
    check "Windows: a second copy refuses, by the program's name" poll refused
    keys Escape
    wait_for "Pick another colour? (Y/N)" > /dev/null
    keys n
    check "Windows: the first goes on to its end (second 1, first 0)" test "$(wait_status)" = 10
    stop
else
    check "Windows: two_copies.exe is built ($TWO)" false
fi
finish
