#!/usr/bin/env bash
# A release folder as `make release` leaves it: its sums hold for every file
# in it, the source package unpacks, the tarballs hold what they say, the
# Windows zip carries the program and its texts in Windows line endings, the
# site's zip the page; the upstream tarball builds and installs alone.
#   tests/package/release.sh RELEASE_DIR
set -u
RELEASE=$(cd "${1:?usage: release.sh RELEASE_DIR}" && pwd)
SRC=$(cd "$(dirname "$0")/../.." && pwd)
DIR=$(mktemp -d /tmp/qrelease-check.XXXXXX)
trap 'rm -rf "$DIR"' EXIT
# shellcheck source=tests/package/checks.sh
. "$SRC/tests/package/checks.sh"
version=$(sed -n 's/^project(quorvandine VERSION \([0-9.]*\).*/\1/p' "$SRC/CMakeLists.txt")
deb_version=$(dpkg-parsechangelog -l "$SRC/debian/changelog" -SVersion)

sums_hold() {
    local listed present
    (cd "$RELEASE" && sha256sum --quiet -c SHA256SUMS) || return 1
    listed=$(sed 's/^[0-9a-f]*  //' "$RELEASE/SHA256SUMS" | LC_ALL=C sort)
    present=$(find "$RELEASE" -maxdepth 1 -type f ! -name SHA256SUMS -printf "%f\n" | LC_ALL=C sort)
    [ "$listed" = "$present" ] || { diff <(echo "$listed") <(echo "$present"); return 1; }
}
check "SHA256SUMS holds for every file, and lists them all" sums_hold

# tar_has TARBALL PATH...: each path in the tarball; a path starting with !
# must not be there.
tar_has() {
    local tarball=$1 path members
    shift
    members=$(tar -tzf "$tarball") || return 1
    for path in "$@"; do
        if [ "${path#!}" != "$path" ]; then
            ! grep -q "^${path#!}" <<< "$members" || { echo "${path#!} in $tarball"; return 1; }
        else
            grep -qx "$path" <<< "$members" || { echo "no $path in $tarball"; return 1; }
        fi
    done
}
check "the upstream tarball: quorvandine-$version/ without debian/" \
    tar_has "$RELEASE/quorvandine-$version.tar.gz" "quorvandine-$version/CMakeLists.txt" \
    "!quorvandine-$version/debian/"
check "Debian's original tarball: the upstream tarball's bytes" \
    cmp "$RELEASE/quorvandine-$version.tar.gz" "$RELEASE/quorvandine_$version.orig.tar.gz"

# The upstream tarball alone, as a distribution or a user unpacks it, with
# nothing of debian/: it configures, builds and installs (the programs and
# the library; the tests and benchmarks are the project's).
builds_alone() {
    local tree=$DIR/upstream/quorvandine-$version
    mkdir -p "$DIR/upstream" && tar -xzf "$RELEASE/quorvandine-$version.tar.gz" -C "$DIR/upstream" &&
        cmake -S "$tree" -B "$DIR/upstream/build" -G Ninja -DCMAKE_INSTALL_PREFIX=/usr \
            -DQUORVANDINE_BUILD_TESTS=OFF -DQUORVANDINE_BUILD_BENCH=OFF > "$DIR/upstream.log" 2>&1 &&
        cmake --build "$DIR/upstream/build" -j "${JOBS:-2}" >> "$DIR/upstream.log" 2>&1 &&
        DESTDIR=$DIR/upstream/root cmake --install "$DIR/upstream/build" >> "$DIR/upstream.log" 2>&1 ||
        { tail -20 "$DIR/upstream.log"; return 1; }
    local f
    for f in usr/bin/quorvandine usr/include/quorvandine/txtwnd.h usr/share/doc/quorvandine/copyright; do
        [ -e "$DIR/upstream/root/$f" ] || { echo "not installed: /$f"; return 1; }
    done
}
check "the upstream tarball alone configures, builds and installs" builds_alone

source_unpacks() {
    dpkg-source --no-check -x "$RELEASE/quorvandine_$deb_version.dsc" "$DIR/source" > "$DIR/log" 2>&1 ||
        { cat "$DIR/log"; return 1; }
    [ -x "$DIR/source/debian/rules" ] && [ -f "$DIR/source/CMakeLists.txt" ]
}
check "the source package unpacks with dpkg-source" source_unpacks

windows=quorvandine-$version-windows-x86_64
windows_zip() {
    unzip -q "$RELEASE/$windows.zip" -d "$DIR/zip" || return 1
    [ -f "$DIR/zip/$windows/quorvandine.exe" ] || { echo "no quorvandine.exe"; return 1; }
    local text
    for text in README.txt LICENSE.txt; do
        [ -s "$DIR/zip/$windows/$text" ] || { echo "no $text"; return 1; }
        ! grep -qv $'\r$' "$DIR/zip/$windows/$text" || { echo "$text has a line without CR"; return 1; }
        ! LC_ALL=C grep -q '[^ -~'$'\r\t'']' "$DIR/zip/$windows/$text" ||
            { echo "$text holds characters outside ASCII"; return 1; }
    done
    # A Windows user's text, not the developers' README: short, and it says
    # how to start the program and ask for its help.
    local readme=$DIR/zip/$windows/README.txt size
    size=$(stat -c %s "$readme")
    [ "$size" -lt 8192 ] || { echo "README.txt is $size bytes, not under 8 KB"; return 1; }
    grep -q "quorvandine /?" "$readme" || { echo "README.txt does not show /?"; return 1; }
    ! grep -q "make run" "$readme" || { echo "README.txt is the developers' README"; return 1; }
}
check "the Windows zip: the program, a short ASCII README.txt and LICENSE.txt with CR LF" windows_zip

site_zip() {
    unzip -q "$RELEASE/quorvandine-$version-site.zip" -d "$DIR/site" || return 1
    [ -s "$DIR/site/quorvandine-$version-site/index.html" ] || { echo "no index.html"; return 1; }
}
check "the site's zip: the page's files under one folder" site_zip

checks_summary release
