#!/usr/bin/env bash
# The same commit gives the same bytes: two clean clones of it, at paths of
# different lengths, under different umasks and time zones, one after the
# other, each running `make package release`. Every file of the release
# folder and both packages of `make package` must be the same; where one
# differs, diffoscope says how.
#   tests/package/reproducible.sh
set -u
SRC=$(cd "$(dirname "$0")/../.." && pwd)
DIR=$(mktemp -d /tmp/qrepro.XXXXXX)
trap 'rm -rf "$DIR"' EXIT
# A failed check keeps both builds to look into.
keep() {
    trap - EXIT
    echo "reproducible: both builds and their logs kept in $DIR"
}
commit=$(git -C "$SRC" rev-parse HEAD)
if [ -n "$(git -C "$SRC" status --porcelain --untracked-files=no)" ]; then
    echo "reproducible: the tree has changes not committed; this builds the last commit, $commit"
fi

# build_in CLONE UMASK TZ: the commit cloned to CLONE and built there, its
# log beside it.
build_in() {
    local clone=$1 mask=$2 zone=$3
    mkdir -p "$(dirname "$clone")"
    (
        umask "$mask"
        git clone -q --no-checkout "$SRC" "$clone" && git -C "$clone" checkout -q "$commit" &&
            cd "$clone" && env -u SOURCE_DATE_EPOCH TZ="$zone" DEBIAN_CHECKS=0 \
            make --no-print-directory package release JOBS="${JOBS:-2}"
    ) > "$clone.log" 2>&1 || {
        tail -20 "$clone.log"
        echo "FAIL: the build in $clone failed ($clone.log)"
        keep
        return 1
    }
}

first=$DIR/a
second=$DIR/a-second/clone-at-a-longer-path
build_in "$first" 022 UTC0 || exit 1
build_in "$second" 077 QRT-14 || exit 1

# What the first build gathered, as a release must hold it.
bash "$first/tests/package/release.sh" "$first/build/release" || { keep; exit 1; }

# The artefacts by name, relative to the clone.
artefacts() {
    (cd "$1" && ls build/release/* build/*.deb) 2>/dev/null
}
if [ "$(artefacts "$first")" != "$(artefacts "$second")" ]; then
    echo "FAIL: the two builds made different files:"
    diff <(artefacts "$first") <(artefacts "$second")
    keep
    exit 1
fi
count=$(artefacts "$first" | wc -l)
# The release's Debian, Windows, page and source files, its sums and the two
# packages at least.
if [ "$count" -lt 10 ]; then
    echo "FAIL: only $count files built:"
    artefacts "$first"
    exit 1
fi

differ=0
while read -r name; do
    a=$first/$name
    b=$second/$name
    if cmp -s "$a" "$b"; then
        echo "same: $(sha256sum < "$a" | cut -d' ' -f1) $(stat -c %s "$a") $name"
    else
        differ=$((differ + 1))
        echo "FAIL: $name differs ($(sha256sum < "$a" | cut -c1-16) against $(sha256sum < "$b" | cut -c1-16)):"
        diffoscope --text - --max-report-size 400000 --exclude-directory-metadata=no "$a" "$b" |
            head -n 150
    fi
done < <(artefacts "$first")
if [ "$differ" -ne 0 ]; then
    echo "reproducible: $differ of $count files differ"
    keep
    exit 1
fi
echo "reproducible: all $count files the same in both builds"
