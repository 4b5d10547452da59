#!/usr/bin/env bash
# Makes sure the Debian packages that the build and the tests need are here.
# Installs the missing ones (as root or through sudo), or names them and stops.
set -eu

packages=(cmake ninja-build pkg-config g++ clang libclang-rt-14-dev clang-format
          libncurses-dev libgtest-dev libbenchmark-dev libvterm-dev tmux dialog procps
          emscripten nodejs chromium fonts-dejavu-core lintian dpkg-dev)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if ! command -v apt-get >/dev/null 2>&1; then
  echo "setup: these packages are missing and apt-get is not available: ${missing[*]}" >&2
  exit 1
fi
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  as_root=(sudo -n)
else
  echo "setup: please install these Debian packages (needs root): ${missing[*]}" >&2
  echo "       sudo apt-get install ${missing[*]}" >&2
  exit 1
fi

echo "setup: installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq "${missing[@]}" >&2
