#!/usr/bin/env bash
# Makes sure the Debian packages that the build and the tests need are here:
# `setup.sh [web] [windows] [package] [debian]`.
# Installs the missing ones (as root or through sudo), or names them and stops.
# For the page's tests also the browsers' drivers, npm packages pinned by
# tests/web/package-lock.json, with `npm ci` (no browser downloaded: the
# tests drive Debian's).
# The sanitizers' runtime is the package of the clang that is installed.
set -eu

# What the program and its native tests need; then what each further target
# needs, named on the command line (`setup.sh web`), so that `make run`
# installs no browser and no wine.
npm_dirs=()
# The terminal descriptions the tests run under (st's, kitty's) and the real
# terminals under Xvfb (urxvt, st, keys through xdotool, logged by script).
packages=(cmake ninja-build pkg-config g++ clang clang-format
          libncurses-dev libgtest-dev libbenchmark-dev libvterm-dev tmux dialog procps
          ncurses-term kitty-terminfo xvfb xdotool rxvt-unicode stterm bsdutils)
without_recommends=()
for target in "$@"; do
  case $target in
    # The page's font is cut from fonts-unifont by fonttools (brotli for
    # WOFF2); its tests also want a Courier-like font (fonts-urw-base35).
    web) packages+=(emscripten nodejs chromium firefox-esr webkit2gtk-driver xvfb fonts-dejavu-core
                    fonts-unifont python3-fonttools python3-brotli fonts-urw-base35)
         npm_dirs+=(tests/web) ;;
    # binutils: windres for the resources, objdump and objcopy for their test.
    windows) packages+=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine wine64 googletest) ;;
    package) packages+=(lintian dpkg-dev) ;;
    # The source package, its checks, the release's zip and the report of
    # two builds that differ: diffoscope without its recommendations (they
    # reach into every format there is), with the tools for a release's files.
    debian)
      packages+=(build-essential debhelper dpkg-dev lintian autopkgtest git zip)
      without_recommends+=(diffoscope-minimal python3-debian unzip xz-utils) ;;
    *) echo "setup: no such target: $target" >&2; exit 2 ;;
  esac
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
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" apt-get install -y -qq "${options[@]}" "$@" >&2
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
