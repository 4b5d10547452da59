#!/usr/bin/env bash
# `make TARGET` as a new user meets it: on a Debian 12 made by debootstrap
# (--variant=minbase) with only git and make added, as root in a chroot with
# /proc, /sys, /dev and /dev/pts mounted, the last commit cloned into it.
# Our own machines have tools of their own that hide a missing install step;
# this root has none. Prints the time and the packages the target installed
# (their list beside the root); `run` is timed to the program's first screen,
# in a tmux pane of this machine's whose shell is the chroot.
#   scripts/fresh-root.sh [test|run|TARGET] [ROOTS]
# ROOTS (default /var/tmp/quorvandine-roots, outside any work tree) keeps the
# debootstrap root made on the first run, copied afresh for each run.
# Needs root, debootstrap, tmux for `run`, and some 15 GB for `test`.
set -eu
target=${1:-test}
roots=${2:-/var/tmp/quorvandine-roots}
source=$(cd "$(dirname "$0")/.." && pwd)
[ "$(id -u)" -eq 0 ] || { echo "fresh-root: needs root (chroot, mount)" >&2; exit 1; }
command -v debootstrap >/dev/null || { echo "fresh-root: needs debootstrap" >&2; exit 1; }
mkdir -p "$roots"
pristine=$roots/pristine
if [ ! -e "$pristine/.made" ]; then
  rm -rf "$pristine"
  # This machine's Debian mirror, as its apt has it.
  mirror=$(sed -n 's/^URIs: *\(http[^ ]*\/debian\)$/\1/p;s/^deb \(http[^ ]*\/debian\) .*/\1/p' \
    /etc/apt/sources.list.d/*.sources /etc/apt/sources.list 2>/dev/null | head -n 1)
  echo "fresh-root: debootstrap of bookworm from ${mirror:=http://deb.debian.org/debian} into $pristine" >&2
  debootstrap --variant=minbase --include=git,make bookworm "$pristine" "$mirror" > "$roots/debootstrap.log" 2>&1 ||
    { tail -n 20 "$roots/debootstrap.log"; exit 1; }
  # The updates and the security archive, as an installed Debian has them.
  cat > "$pristine/etc/apt/sources.list" <<EOF
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb ${mirror%/debian}/debian-security bookworm-security main
EOF
  cp /etc/resolv.conf "$pristine/etc/resolv.conf"
  # The certificate authorities this machine adds to Debian's (a proxy's,
  # say), which the root's ca-certificates takes in when it is installed.
  mkdir -p "$pristine/usr/local/share/ca-certificates"
  cp /usr/local/share/ca-certificates/*.crt "$pristine/usr/local/share/ca-certificates/" 2>/dev/null || true
  touch "$pristine/.made"
fi

root=$roots/$target
rm -rf "$root"
cp -a "$pristine" "$root"
git clone -q "$source" "$root/root/quorvandine"
git -C "$root/root/quorvandine" checkout -q "$(git -C "$source" rev-parse HEAD)"
packages() { chroot "$root" dpkg-query -W -f='${Package}\n' | sort; }
packages > "$root.before"

# in_root COMMAND: COMMAND in the chroot, in a mount namespace of its own so
# that nothing mounted reaches this machine's, unmounted on any exit.
in_root() {
  unshare --mount --propagation private -- bash -c '
    set -eu
    r=$1; shift
    trap "umount -l \"\$r\"/dev/shm \"\$r\"/dev/pts \"\$r\"/dev \"\$r\"/sys \"\$r\"/proc 2>/dev/null" EXIT
    mount -t proc proc "$r/proc"
    mount -t sysfs sysfs "$r/sys"
    mount --bind /dev "$r/dev"
    mount -t devpts -o newinstance,ptmxmode=0666,mode=0620,gid=5 devpts "$r/dev/pts"
    mount -t tmpfs -o mode=1777 tmpfs "$r/dev/shm"
    chroot "$r" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
      ${NODE_EXTRA_CA_CERTS:+NODE_EXTRA_CA_CERTS=/etc/ssl/certs/ca-certificates.crt} \
      ${TERM:+TERM=$TERM} LANG=C.UTF-8 bash -c "cd /root/quorvandine && $*"
  ' in_root "$root" "$@"
}

start=$EPOCHREALTIME
SECONDS=0
if [ "$target" = run ]; then
  sock=fresh-root-$$
  trap 'tmux -L $sock kill-server 2>/dev/null || true' EXIT
  tmux -L "$sock" new-session -d -x 100 -y 30 \
    "TERM=tmux-256color; $(declare -f in_root); root=$root; in_root make run; sleep 600"
  until tmux -L "$sock" capture-pane -p | grep -q 'Press any key'; do
    sleep 0.2
    if [ $SECONDS -gt 1800 ]; then
      echo "fresh-root: no first screen after 1800 s:" >&2
      tmux -L "$sock" capture-pane -p >&2
      exit 1
    fi
  done
  status=0
  what="make run to its first screen"
  tmux -L "$sock" send-keys Escape
  sleep 1
  tmux -L "$sock" send-keys y
  sleep 1
else
  status=0
  in_root make "$target" < /dev/null > "$root.log" 2>&1 || status=$?
  what="make $target (exit $status, its output in $root.log)"
fi
seconds=$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", b - a }')
packages | comm -13 "$root.before" - > "$root.installed"
printf 'fresh-root: %s: %s s, %d packages installed (%s)\n' "$what" "$seconds" \
  "$(wc -l < "$root.installed")" "$root.installed"
exit $status
