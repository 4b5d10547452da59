#!/usr/bin/env bash
# `make debian-cross` (by hand): the Debian packages cross-built for ARCH
# (arm64 unless named) as Debian's cross-build checks build them. In a
# throwaway buildd chroot that mmdebstrap makes for this machine's
# architecture with ARCH added, apt installs the Build-Depends of the .dsc
# alone for ARCH (build profiles cross and nocheck), dpkg-buildpackage -a
# ARCH builds both packages, which are then installed there and their
# program run under qemu-user. Here: lintian on them, and their files held
# to the native build's (the same files, the same headers, every object for
# ARCH). This machine's own packages and architectures stay as they are.
#   scripts/debian-cross.sh DEBIAN_BUILD OUT [ARCH]
set -eu
usage="usage: debian-cross.sh DEBIAN_BUILD OUT [ARCH]"
debian=$(cd "${1:?$usage}" && pwd)
out=${2:?$usage}
arch=${3:-arm64}
src=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=tests/package/checks.sh
. "$src/tests/package/checks.sh"
version=$(dpkg-parsechangelog -l "$src/debian/changelog" -SVersion)
upstream=${version%-*}
native=$(dpkg --print-architecture)
suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
cpu=$(dpkg-architecture -a"$arch" -qDEB_HOST_GNU_CPU 2> /dev/null)
gnu=$(dpkg-architecture -a"$arch" -qDEB_HOST_GNU_TYPE 2> /dev/null)
multiarch=$(dpkg-architecture -a"$arch" -qDEB_HOST_MULTIARCH 2> /dev/null)
native_multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
qemu=$(command -v "qemu-$cpu-static" || command -v "qemu-$cpu") ||
    { echo "debian-cross: qemu-$cpu is missing (Debian: qemu-user-static)" >&2; exit 1; }
for file in "quorvandine_$version.dsc" "quorvandine_$version.debian.tar.xz" \
    "quorvandine_$upstream.orig.tar.gz" "quorvandine_${version}_$native.deb" \
    "libquorvandine-dev_${version}_$native.deb"; do
    [ -f "$debian/$file" ] || { echo "debian-cross: no $debian/$file (make debian first)" >&2; exit 1; }
done

rm -rf "$out"
mkdir -p "$out"
out=$(cd "$out" && pwd)
# The steps in the chroot; a failed one leaves its log and FAILED in /build/out.
cat > "$out/steps.sh" <<EOF
set -u
cd /build
step() { echo "== \$*" >> /build/out/build.log; "\$@" >> /build/out/build.log 2>&1 || { echo "\$*" > /build/out/FAILED; exit 0; }; }
export DEBIAN_FRONTEND=noninteractive
# What sbuild --host adds to every cross build's Build-Depends (its
# CROSSBUILD_CORE_DEPENDS): the target's C and C++ libraries, for
# dpkg-shlibdeps (Debian bug #815172); the C++ one of the cross compiler's
# version, as sbuild's resolver would choose.
step apt-get install -y --no-install-recommends libc6-dev:$arch \
    libstdc++-\$($gnu-g++ -dumpversion | cut -d. -f1)-dev:$arch
step apt-get build-dep -y --no-install-recommends -a $arch -P cross,nocheck \
    ./quorvandine_$version.dsc
step dpkg-source -x quorvandine_$version.dsc tree
cd tree
step env DEB_BUILD_OPTIONS=nocheck dpkg-buildpackage -a$arch -Pcross,nocheck -B -us -uc
cd /build
mv ./*_$arch.deb /build/out/
step apt-get install -y --no-install-recommends /build/out/quorvandine_${version}_$arch.deb \
    /build/out/libquorvandine-dev_${version}_$arch.deb
$(basename "$qemu") /usr/bin/quorvandine 3 5 7 0 20 > /build/out/solutions.txt 2>&1
EOF
echo "debian-cross: a $suite buildd chroot for $native with $arch, the packages built in it ($out/mmdebstrap.log)"
mkdir -p "$out/result"
# Debian's cross compiler as sbuild --host adds it; the rest is the .dsc's.
# shellcheck disable=SC2016 # mmdebstrap gives the hooks the chroot as $1
mmdebstrap --variant=buildd --architectures="$native,$arch" --include="crossbuild-essential-$arch" \
    --customize-hook='mkdir -p "$1/build/out"' \
    --customize-hook="copy-in $debian/quorvandine_$version.dsc $debian/quorvandine_$version.debian.tar.xz $debian/quorvandine_$upstream.orig.tar.gz $out/steps.sh /build" \
    --customize-hook="copy-in $qemu /usr/bin" \
    --customize-hook='chroot "$1" sh /build/steps.sh' \
    --customize-hook="sync-out /build/out $out/result" \
    "$suite" /dev/null > "$out/mmdebstrap.log" 2>&1 ||
    { tail -20 "$out/mmdebstrap.log"; echo "debian-cross: mmdebstrap failed ($out/mmdebstrap.log)" >&2; exit 1; }
if [ -f "$out/result/FAILED" ] || [ ! -f "$out/result/quorvandine_${version}_$arch.deb" ]; then
    tail -30 "$out/result/build.log"
    echo "debian-cross: failed at: $(cat "$out/result/FAILED" 2> /dev/null || echo "the build") ($out/result/build.log)" >&2
    exit 1
fi

program_deb=$out/result/quorvandine_${version}_$arch.deb
dev_deb=$out/result/libquorvandine-dev_${version}_$arch.deb
for deb in "$program_deb" "$dev_deb"; do
    check "$(basename "$deb"): built, for $arch" test "$(dpkg-deb -f "$deb" Architecture 2> /dev/null)" = "$arch"
done

no_lintian_error() {
    lintian --display-info --tag-display-limit 0 "$program_deb" "$dev_deb" 2>&1 |
        grep -v "running with root privileges" > "$out/lintian.log"
    sed 's/^/  lintian: /' "$out/lintian.log"
    ! grep -q '^[EW]:' "$out/lintian.log"
}
check "lintian: no error or warning in the $arch packages" no_lintian_error

# The files of each package, the native multiarch folder named as the target's.
files_of() { dpkg-deb -c "$1" | awk '{ print $6 }' | sed "s|/$2/|/MULTIARCH/|" | LC_ALL=C sort; }
same_files() {
    local package=$1
    diff <(files_of "$debian/${package}_${version}_$native.deb" "$native_multiarch") \
        <(files_of "$out/result/${package}_${version}_$arch.deb" "$multiarch")
}
check "quorvandine: the same files as the $native package" same_files quorvandine
check "libquorvandine-dev: the same files as the $native package" same_files libquorvandine-dev

mkdir -p "$out/native" "$out/cross" "$out/cross-program"
dpkg-deb -x "$debian/libquorvandine-dev_${version}_$native.deb" "$out/native"
dpkg-deb -x "$dev_deb" "$out/cross"
dpkg-deb -x "$program_deb" "$out/cross-program"
# Multi-Arch: same lets the -dev packages of two architectures share every
# file outside the multiarch folder: each must be byte for byte the same.
shared_files_same() {
    diff -r "$out/native/usr/include" "$out/cross/usr/include" &&
        diff -r "$out/native/usr/share" "$out/cross/usr/share"
}
check "libquorvandine-dev: the headers and every shared file the $native package's, byte for byte" \
    shared_files_same
# readelf's name for the target's machine, from the program itself.
machine=$(readelf -h "$out/cross-program/usr/bin/quorvandine" | sed -n 's/^ *Machine: *//p')
every_object_for_target() {
    local other
    other=$(readelf -h "$out/cross/usr/lib/$multiarch"/*.a | sed -n 's/^ *Machine: *//p' | sort -u)
    [ "$other" = "$machine" ] || { echo "machines: $other"; return 1; }
}
check "the program and every object of the libraries built for $machine" every_object_for_target
[ "$machine" != "$(readelf -h "$(command -v dpkg)" | sed -n 's/^ *Machine: *//p')" ] ||
    { echo "debian-cross: the program was built for this machine"; exit 1; }
solves() {
    local want
    want=$(printf 'x = 4, y = -1\nx = 9, y = -4\nx = 14, y = -7\nx = 19, y = -10')
    [ "$(cat "$out/result/solutions.txt")" = "$want" ] || { cat "$out/result/solutions.txt"; return 1; }
}
check "installed in the chroot, under qemu-user: 3 5 7 0 20 from the command line" solves
checks_summary "debian-cross ($arch)"
