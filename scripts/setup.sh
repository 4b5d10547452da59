#!/usr/bin/env bash
# Makes sure the Debian packages that the build and the tests need are here:
# `setup.sh [--run] [HOST...] [package] [debian]`, HOST a folder of src/hosts
# whose `packages` file names what that host needs (`setup.sh terminal web`).
# --run: only what building and running the programs needs (`make run`,
# `make web`), without recommendations: no test tool, no second compiler,
# no test library.
# Installs the missing ones (as root or through sudo), or names them and stops.
# The npm packages a host's file names (the page's tests' browser drivers,
# pinned by tests/web/package-lock.json) come with `npm ci`, no browser
# downloaded: the tests drive Debian's. Debian's npm comes too where there
# is no npm, and the node found first on the PATH is checked against what
# the pinned packages ask for.
# The sanitizers' runtime is the package of the clang that is installed.
set -eu
scripts_dir=$(dirname "$0")
hosts_dir=$scripts_dir/../src/hosts

only_run=false
if [ "${1:-}" = --run ]; then
  only_run=true
  shift
fi

# What every build needs; then what each host named needs, so that `make run`
# installs no browser and no wine, and `package` the packages' checks.
npm_dirs=()
without_recommends=()
packages=(cmake ninja-build pkg-config g++)
# The tests', the fuzz targets' and the benchmarks' own: clang for the
# sanitizers and the fuzz targets, the benchmarks' dialog, and pgrep and ps
# for the test scripts.
$only_run || packages+=(clang clang-format libgtest-dev libbenchmark-dev dialog procps)
for target in "$@"; do
  if [ "$target" = package ]; then
    packages+=(lintian dpkg-dev)
  elif [ "$target" = screenshots ]; then
    # The README's pictures: xterm under Xvfb, read back by xwd and netpbm.
    packages+=(xterm xvfb xdotool x11-apps netpbm fonts-dejavu-core)
  elif [ "$target" = debian ]; then
    # The source package, its checks, the release's zip and the report of
    # two builds that differ: diffoscope without its recommendations (they
    # reach into every format there is), with the tools for a release's files.
    packages+=(build-essential debhelper dpkg-dev lintian autopkgtest mmdebstrap git zip)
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
    # lockfile pins; # begins a comment. What follows a line `test:` only the
    # tests need: --run leaves it out.
    for_tests=false
    while read -r word dir; do
      case $word in
        '') ;;
        test:) for_tests=true ;;
        *) if ! $for_tests || ! $only_run; then
             if [ "$word" = npm ]; then npm_dirs+=("$dir"); else packages+=("$word"); fi
           fi ;;
      esac
    done < <(sed -e 's/#.*//' "$hosts_dir/$target/packages")
  else
    echo "setup: no such host or target: $target" >&2
    exit 2
  fi
done

# npm ci needs npm, which a Node.js of one's own brings; Debian's nodejs does
# not, and Debian's npm would conflict with a Node.js package that has its
# own. So Debian's npm only where no npm is found at all.
if [ ${#npm_dirs[@]} -gt 0 ] && ! command -v npm >/dev/null 2>&1; then
  packages+=(nodejs npm)
fi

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
  # holds dpkg's lock: wait for it rather than fail; a mirror's passing
  # failure is tried again.
  local lock=(-o DPkg::Lock::Timeout=900 -o Acquire::Retries=3)
  "${as_root[@]}" apt-get "${lock[@]}" update -qq
  "${as_root[@]}" apt-get "${lock[@]}" install -y -qq "${options[@]}" "$@" >&2
}

if $only_run; then
  # What the build needs and nothing it could do without (the compiler's
  # recommendations bring image libraries, for one).
  without_recommends+=("${packages[@]}")
  packages=()
fi
# shellcheck disable=SC2046 # one package name a line
install $(missing_of "${packages[@]}")
# shellcheck disable=SC2046 # one package name a line
install --no-install-recommends $(missing_of "${without_recommends[@]}")
if ! $only_run; then
  # The sanitizers' runtime: libclang-rt-N-dev, N the installed clang's major
  # version (the one clang's package brought).
  clang_major=$(clang -dumpversion | cut -d. -f1)
  # shellcheck disable=SC2046 # one package name a line
  install $(missing_of "libclang-rt-$clang_major-dev")
fi

# The npm packages, again only when the lockfile changed since the last
# install (npm ci empties node_modules first). The node first on the PATH
# runs npm and the tests: it must be one that every pinned package allows.
for dir in "${npm_dirs[@]}"; do
  path=$scripts_dir/../$dir
  if ! command -v npm >/dev/null 2>&1; then
    echo "setup: npm is missing, and Debian's npm package did not bring it" >&2
    exit 1
  fi
  if ! refused=$(node "$scripts_dir/node-engines.mjs" "$path/package-lock.json"); then
    echo "setup: the node first on the PATH, $(command -v node), is $(node --version)," \
         "and these packages that $dir/package-lock.json pins do not run on it:" >&2
    echo "$refused" | sed 's/^/  /' >&2
    exit 1
  fi
  if ! cmp -s "$path/package-lock.json" "$path/node_modules/.installed-lock.json" 2>/dev/null; then
    echo "setup: npm ci in $dir" >&2
    (cd "$path" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >&2 &&
      cp package-lock.json node_modules/.installed-lock.json)
  fi
done
