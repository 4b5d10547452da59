#!/usr/bin/env bash
# `make debian`: the source package and both binary packages, built by
# dpkg-buildpackage from the source tarball unpacked in OUT (so the tree
# stays clean); then lintian on the .changes and autopkgtest in a throwaway
# root (DEBIAN_CHECKS=0: neither; DEBIAN_CHECKS=lintian: lintian only).
#   scripts/debian.sh OUT
set -eu
out=${1:?usage: debian.sh OUT}
src=$(cd "$(dirname "$0")/.." && pwd)
version=$(dpkg-parsechangelog -l "$src/debian/changelog" -SVersion)
upstream=${version%-*}
cmake_version=$(sed -n 's/^project(quorvandine VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")
if [ "$upstream" != "$cmake_version" ]; then
    echo "debian: debian/changelog is at $version, CMakeLists.txt at $cmake_version" >&2
    exit 1
fi
arch=$(dpkg --print-architecture)

rm -rf "$out"
mkdir -p "$out"
out=$(cd "$out" && pwd)
# Debian's original tarball is the upstream tarball, without debian/ (the
# release publishes these bytes as quorvandine-<version>.tar.gz); the tree
# built is that tarball with debian/ added, as dpkg-source -x makes it.
bash "$src/scripts/source-tarball.sh" "$out/quorvandine_$upstream.orig.tar.gz" debian
bash "$src/scripts/source-tarball.sh" "$out/source.tar.gz"
tar -xzf "$out/quorvandine_$upstream.orig.tar.gz" -C "$out"
tar -xzf "$out/source.tar.gz" -C "$out" "quorvandine-$upstream/debian"
rm "$out/source.tar.gz"
# The packages' times come from debian/changelog, as for anyone who builds
# the .dsc: the same bytes as ours.
unset SOURCE_DATE_EPOCH
(cd "$out/quorvandine-$upstream" &&
    DEB_BUILD_OPTIONS="parallel=${JOBS:-2}" dpkg-buildpackage -us -uc > "$out/build.log" 2>&1) ||
    { tail -15 "$out/build.log" | cut -c1-300; echo "debian: dpkg-buildpackage failed ($out/build.log)" >&2; exit 1; }
changes=$out/quorvandine_${version}_$arch.changes
ls "$out"/*.dsc "$out"/*.deb "$changes"

[ "${DEBIAN_CHECKS:-1}" = 0 ] && exit 0

# Errors and warnings fail; the informational and pedantic tags are shown.
lintian --display-info --pedantic --show-overrides --tag-display-limit 0 "$changes" 2>&1 | grep -v "^running with root privileges" > "$out/lintian.log" || true
sed 's/^/lintian: /' "$out/lintian.log"
if grep -q '^[EW]:' "$out/lintian.log"; then
    echo "debian: lintian reports errors or warnings" >&2
    exit 1
fi

[ "${DEBIAN_CHECKS:-}" = lintian ] && exit 0

# autopkgtest in a throwaway root: nothing is installed on this machine.
status=0
bash "$src/scripts/autopkgtest-root.sh" "$changes" "$out" > "$out/autopkgtest.log" 2>&1 || status=$?
sed -n '/^[a-z-]* *\(PASS\|FAIL\|SKIP\|FLAKY\)/p' "$out/autopkgtest.log" | sed 's/^/autopkgtest: /'
if [ $status -ne 0 ]; then
    tail -40 "$out/autopkgtest.log"
    echo "debian: autopkgtest failed with status $status ($out/autopkgtest.log)" >&2
    exit 1
fi
