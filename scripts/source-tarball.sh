#!/usr/bin/env bash
# The source tarball, quorvandine-<version>/ inside, from git: the last
# commit, or the tracked files as they are now when some are changed (a
# commit of its own then, so its time stamps are the present's). Paths
# after the name leave those out (Debian's original tarball, without debian/).
#   scripts/source-tarball.sh OUT.tar.gz [EXCLUDED...]
set -eu
out=${1:?usage: source-tarball.sh OUT.tar.gz [EXCLUDED...]}
shift
excluded=()
for path in "$@"; do
    excluded+=(":(exclude)$path")
done
src=$(cd "$(dirname "$0")/.." && pwd)
version=$(sed -n 's/^project(quorvandine VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")
tree=$(git -C "$src" stash create)
if [ -n "$tree" ]; then
    echo "source-tarball: the tree has changes not committed; they are in the tarball" >&2
else
    tree=HEAD
fi
# git writes the members in its own order, with the commit's time and modes
# of its own (never the checkout's umask), and gzip's header without a time.
git -C "$src" archive --format=tar.gz --prefix="quorvandine-$version/" -o "$(realpath -m "$out")" \
    "$tree" -- . "${excluded[@]}"
