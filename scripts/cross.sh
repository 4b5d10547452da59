#!/usr/bin/env bash
# `make cross ARCH=<Debian architecture>`: the library, its unit tests, the
# program's command-line test and the fuzz replays cross-built with Debian's
# cross compiler (crossbuild-essential-<arch>) and run under qemu-user, or
# natively through the target's loader for i386 (cmake/debian-cross.cmake).
# The foreign libraries the build links come from Debian's packages for that
# architecture, downloaded by apt with a state of the build's own and
# unpacked into BUILD/sysroot: nothing is installed on this machine and its
# architectures stay as they are.
#   scripts/cross.sh ARCH BUILD
set -eu
usage="usage: cross.sh ARCH BUILD"
arch=${1:?$usage}
build=${2:?$usage}
src=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-$(nproc)}

gnu=$(dpkg-architecture -a"$arch" -qDEB_HOST_GNU_TYPE 2> /dev/null) ||
    { echo "cross: $arch is not a Debian architecture" >&2; exit 2; }
command -v "$gnu-g++" > /dev/null ||
    { echo "cross: $gnu-g++ is missing (Debian: crossbuild-essential-$arch)" >&2; exit 1; }

# What the build links for the target: ncursesw (the terminal host),
# GoogleTest (the unit tests), libvterm (the terminal host's renderer test),
# with the shared libraries they load, and the C library's compiled C.UTF-8
# locale (libc-bin's), which is in the target's byte order.
packages=(libncurses-dev libncurses6 libncursesw6 libtinfo6 libgtest-dev libvterm-dev libvterm0 libc-bin)

mkdir -p "$build"
build=$(cd "$build" && pwd)
sysroot=$build/sysroot
state=$build/apt
# The sysroot is made again only when what it should hold changed.
stamp="$arch ${packages[*]}"
if [ "$(cat "$sysroot/.made-of" 2> /dev/null)" != "$stamp" ]; then
    rm -rf "$sysroot" "$state"
    mkdir -p "$sysroot" "$state/lists/partial" "$state/cache/archives/partial" "$state/debs"
    : > "$state/status"
    # The machine's Debian sources (and its keys), read for the target's
    # architecture into lists of our own.
    apt-cache policy | awk -v arch="$arch" '
        $1 ~ /^[0-9]+$/ && $2 ~ /:\/\// { uri = $2; n = split($3, s, "/"); suite = s[1]; component = s[2]; next }
        /^ +release / && /o=Debian,/ && uri != "" { print "deb [arch=" arch "] " uri " " suite " " component; uri = "" }' |
        sort -u > "$state/sources.list"
    [ -s "$state/sources.list" ] || { echo "cross: apt knows no Debian source here" >&2; exit 1; }
    apt_options=(-o "Dir::State=$state" -o "Dir::State::Lists=$state/lists" -o "Dir::State::status=$state/status"
        -o "Dir::Cache=$state/cache" -o "Dir::Etc::SourceList=$state/sources.list" -o "Dir::Etc::SourceParts=-"
        -o "APT::Architecture=$arch" -o "APT::Architectures=$arch" -o "Acquire::Languages=none"
        -o "Debug::NoLocking=true" -o "Acquire::Retries=3") # a mirror's passing failure is tried again
    echo "cross: the $arch packages the build links, unpacked into $sysroot"
    apt-get "${apt_options[@]}" -qq update > "$state/update.log" 2>&1 ||
        { cat "$state/update.log"; echo "cross: apt-get update for $arch failed" >&2; exit 1; }
    (cd "$state/debs" && apt-get "${apt_options[@]}" -qq download "${packages[@]/%/:$arch}") > "$state/download.log" 2>&1 ||
        { cat "$state/download.log"; echo "cross: downloading the $arch packages failed" >&2; exit 1; }
    for deb in "$state/debs"/*.deb; do
        dpkg-deb -x "$deb" "$sysroot"
    done
    # Their absolute links (libtinfo.so -> /lib/...) point into the sysroot.
    find "$sysroot" -type l -lname '/*' | while read -r link; do
        ln -sfn "$sysroot$(readlink "$link")" "$link"
    done
    echo "$stamp" > "$sysroot/.made-of"
fi

# Configured as the project's own build, with only the tests' programs built.
cmake --log-level=NOTICE -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$src/cmake/debian-cross.cmake" -DQUORVANDINE_CROSS_ARCH="$arch" \
    -DQUORVANDINE_SYSROOT="$sysroot" -DQUORVANDINE_BUILD_BENCH=OFF -DQUORVANDINE_WERROR="${WERROR:-OFF}" > /dev/null
mapfile -t targets < <(cmake --build "$build" --target help | sed -n 's/^\([a-z_]*_tests\): .*/\1/p')
targets+=(quorvandine program_fuzz key_decoder_fuzz)
echo "cross: building ${targets[*]} for $arch ($build/build.log)"
cmake --build "$build" -j "$jobs" --target "${targets[@]}" > "$build/build.log" 2>&1 ||
    { grep -E -m 20 'error|warning' "$build/build.log"; echo "cross: the $arch build failed ($build/build.log)" >&2; exit 1; }
JOBS=$jobs bash "$src/tests/run.sh" "$build" portable
