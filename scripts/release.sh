#!/usr/bin/env bash
# `make release`: what a release hands to its users, gathered in one folder
# with SHA256SUMS, from the builds the Makefile made before: the upstream
# tarball (Debian's original tarball under its own name), the Debian packages (binary and source), the Windows program as a
# zip and the page. Every file's bytes depend on the commit alone.
#   scripts/release.sh OUT DEBIAN_BUILD WEB_BUILD WINDOWS_BUILD
set -eu
# Name order and sums the same in every locale.
export LC_ALL=C
usage="usage: release.sh OUT DEBIAN_BUILD WEB_BUILD WINDOWS_BUILD"
out=${1:?$usage}
debian=${2:?$usage}
web=${3:?$usage}
windows=${4:?$usage}
src=$(cd "$(dirname "$0")/.." && pwd)
version=$(sed -n 's/^project(quorvandine VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")
deb_version=$(dpkg-parsechangelog -l "$src/debian/changelog" -SVersion)
arch=$(dpkg --print-architecture)
: "${SOURCE_DATE_EPOCH:=$(git -C "$src" log -1 --format=%ct)}"

rm -rf "$out"
mkdir -p "$out"
out=$(cd "$out" && pwd)
stage=$(mktemp -d /tmp/qrelease.XXXXXX)
trap 'rm -rf "$stage"' EXIT

# zip_folder DIR NAME ZIP: DIR/NAME and what it holds as ZIP, the members
# in name order with the commit's time (in UTC, as zip writes local time)
# and fixed modes, without the owner or time fields zip adds on Unix.
zip_folder() {
    local dir=$1 name=$2 zip=$3
    find "$dir/$name" -type d -exec chmod 755 {} +
    find "$dir/$name" -type f -exec chmod 644 {} +
    find "$dir/$name" -exec touch -d "@$SOURCE_DATE_EPOCH" {} +
    (cd "$dir" && find "$name" -type f | LC_ALL=C sort | TZ=UTC0 zip -X -D -q "$zip" -@)
}
# Windows line endings for the texts that go with the .exe.
crlf() { sed 's/\r*$/\r/' "$1" > "$2"; }

# One upstream tarball, without debian/: Debian's original tarball is the
# same bytes under Debian's name.
cp "$debian/quorvandine_$version.orig.tar.gz" "$out/quorvandine-$version.tar.gz"

for file in "quorvandine_${deb_version}_$arch.deb" "libquorvandine-dev_${deb_version}_$arch.deb" \
    "quorvandine_$deb_version.dsc" "quorvandine_$deb_version.debian.tar.xz" \
    "quorvandine_$version.orig.tar.gz"; do
    cp "$debian/$file" "$out/"
done

windows_name=quorvandine-$version-windows-x86_64
mkdir "$stage/$windows_name"
cp "$windows/quorvandine.exe" "$stage/$windows_name/"
crlf "$src/packaging/windows/README.txt" "$stage/$windows_name/README.txt"
crlf "$src/LICENSE" "$stage/$windows_name/LICENSE.txt"
zip_folder "$stage" "$windows_name" "$out/$windows_name.zip"

cp "$web/quorvandine.html" "$out/quorvandine-$version.html"
# The page split into files for a site with a strict policy.
site_name=quorvandine-$version-site
cp -R "$web/site" "$stage/$site_name"
zip_folder "$stage" "$site_name" "$out/$site_name.zip"

(cd "$out" && sha256sum -- * > "$stage/SHA256SUMS" && mv "$stage/SHA256SUMS" .)
chmod 644 "$out"/*
ls -l "$out"
