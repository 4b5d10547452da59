#!/usr/bin/env bash
# Makes sure the Debian packages that the build and the tests need are here:
# `setup.sh [HOST...] [package] [debian]`, HOST a folder of src/hosts whose
# `packages` file names what that host needs (`setup.sh terminal web`).
# Installs the missing ones (as root or through sudo), or names them and stops.
# The npm packages a host's file names (the page's tests' browser drivers,
# pinned by tests/web/package-lock.json) come with `npm ci`, no browser
# downloaded: the tests drive Debian's.
# The sanitizers' runtime is the package of the clang that is installed.
set -eu
hosts_dir=$(dirname "$0")/../src/hosts

# What every build needs; then what each host named needs, so that `make run`
# installs no browser and no wine, and `package` the packages' checks.
npm_dirs=()
without_recommends=()
packages=(cmake ninja-build pkg-config g++ clang clang-format
          libgtest-dev libbenchmark-dev dialog procps)
for target in "$@"; do
  if [ "$target" = package ]; then
    packages+=(lintian dpkg-dev)
  elif [ "$target" = debian ]; then
    # The source package, its checks, the release's zip and the report of
    # two builds that differ: diffoscope without its recommendations (they
    # reach into every format there is), with the tools for a release's files.
    packages+=(build-essential debhelper dpkg-dev lintian autopkgtest git zip)
    without_recommends+=(diffoscope-minimal python3-debian unzip xz-utils)
  elif [ "$target" = cross ]; then
    # The other architectures' builds (make cross): Debian's cross compilers,
    # qemu-user to run them, dpkg-architecture for their names; libc++ and
    # GoogleTest's sources for the libc++ build; mmdebstrap for the Debian
    # packages' cross build's chroot (make debian-cross).
    packages+=(crossbuild-essential-s390x crossbuild-essential-i386 crossbuild-essential-arm64
               qemu-user-static dpkg-dev libc++-dev libc++abi-dev googletest mmdebstrap)
  elif [ -f "$hosts_dir/$target/packages" ]; then
    # One Debian package a line, or `npm DIR` for the npm packages that DIR's
    # lockfile pins; # begins a comment.
    while read -r word dir; do
      case $word in
        '') ;;
        npm) npm_dirs+=("$dir") ;;
        *) packages+=("$word") ;;
      esac
    done < <(sed -e 's/#.*//' "$hosts_dir/$target/packages")
  else
    echo "setup: no such host or target: $target" >&2
    exit 2
  fi
done

missing_of() {
  local p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      echo "$p"
    fi
  done
}

# install [--no-install-recommends] PACKAGE...
install() {
  local options=()
  if [ "${1:-}" = --no-install-recommends ]; then
    options=("$1")
    shift
  fi
  [ $# -eq 0 ] && return 0
  if ! command -v apt-get >/dev/null 2>&1; then
    echo "setup: these packages are missing and apt-get is not available: $*" >&2
    exit 1
  fi
  local as_root
  if [ "$(id -u)" -eq 0 ]; then
    as_root=()
  elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    as_root=(sudo -n)
  else
    echo "setup: please install these Debian packages (needs root): $*" >&2
    echo "       sudo apt-get install $*" >&2
    exit 1
  fi
  echo "setup: installing $*" >&2
  export DEBIAN_FRONTEND=noninteractive
  # Another install running (a second build's set-up, unattended upgrades)
  # holds dpkg's lock: wait for it rather than fail.
  local lock=(-o DPkg::Lock::Timeout=900)
  "${as_root[@]}" apt-get "${lock[@]}" update -qq
  "${as_root[@]}" apt-get "${lock[@]}" install -y -qq "${options[@]}" "$@" >&2
}

# shellcheck disable=SC2046 # one package name a line
install $(missing_of "${packages[@]}")
# shellcheck disable=SC2046 # one package name a line
install --no-install-recommends $(missing_of "${without_recommends[@]}")
# The sanitizers' runtime: libclang-rt-N-dev, N the installed clang's major
# version (the one clang's package brought).
clang_major=$(clang -dumpversion | cut -d. -f1)
install $(missing_of "libclang-rt-$clang_major-dev")

# The npm packages, again only when the lockfile changed since the last
# install (npm ci empties node_modules first). npm comes with the nodejs
# package of this machine's node; Debian's own npm package would replace it.
for dir in "${npm_dirs[@]}"; do
  dir=$(dirname "$0")/../$dir
  if ! cmp -s "$dir/package-lock.json" "$dir/node_modules/.installed-lock.json" 2>/dev/null; then
    if ! command -v npm >/dev/null 2>&1; then
      echo "setup: npm is missing (it comes with nodejs, or Debian's npm package)" >&2
      exit 1
    fi
    echo "setup: npm ci in $dir" >&2
    (cd "$dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >&2 &&
      cp package-lock.json node_modules/.installed-lock.json)
  fi
done
