#!/usr/bin/env bash
# autopkgtest on the packages of CHANGES in a throwaway Debian root, so that
# testing them installs nothing on this machine:
#   scripts/autopkgtest-root.sh CHANGES OUT
# A minimal root of this machine's release is made once by mmdebstrap and
# kept in build-autopkgtest/ beside OUT; each run copies it to OUT/root,
# mounts /proc and /dev there in a mount namespace of its own (the mounts
# end with it, however it ends), runs autopkgtest's null runner inside, and
# removes the copy. Its results land in OUT/autopkgtest. Needs root, as a
# chroot does.
set -eu
changes=$(realpath "${1:?usage: autopkgtest-root.sh CHANGES OUT}")
out=$(realpath "${2:?usage: autopkgtest-root.sh CHANGES OUT}")
if [ "$(id -u)" -ne 0 ]; then
    echo "autopkgtest: its throwaway root needs root (or DEBIAN_CHECKS=lintian to leave it out)" >&2
    exit 1
fi
suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
arch=$(dpkg --print-architecture)
pristine=$(dirname "$out")/build-autopkgtest/$suite-$arch
if [ ! -x "$pristine/usr/bin/autopkgtest" ]; then
    rm -rf "$pristine" "$pristine.part"
    mkdir -p "$(dirname "$pristine")"
    echo "autopkgtest: making a $suite root for the tests ($pristine)"
    mmdebstrap --variant=apt --include=autopkgtest,dpkg-dev "$suite" "$pristine.part" \
        > "$out/mmdebstrap.log" 2>&1 ||
        { tail -20 "$out/mmdebstrap.log"; echo "autopkgtest: mmdebstrap failed" >&2; exit 1; }
    mv "$pristine.part" "$pristine"
fi

root=$out/root
rm -rf "$root"
cp -a "$pristine" "$root"
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/tmp/packages"
# The .changes and what it names: the source package and the binaries.
cp "$changes" "$root/tmp/packages/"
sed -n '/^Files:/,/^[^ ]/s/^ [0-9a-f]* [0-9]* [^ ]* [^ ]* //p' "$changes" |
    while read -r file; do cp "$(dirname "$changes")/$file" "$root/tmp/packages/"; done
cp /etc/resolv.conf "$root/etc/resolv.conf"

status=0
unshare --mount --propagation private sh -eu -c '
    root=$1 changes=$2
    mount -t proc proc "$root/proc"
    mount --rbind /dev "$root/dev"
    mount -t tmpfs tmpfs "$root/dev/shm"
    exec chroot "$root" autopkgtest -U --output-dir /tmp/autopkgtest "/tmp/packages/$changes" -- null
' sh "$root" "$(basename "$changes")" || status=$?
rm -rf "$out/autopkgtest"
cp -a "$root/tmp/autopkgtest" "$out/autopkgtest" 2>/dev/null || true
exit $status
