#!/usr/bin/env bash
# The page's font cut twice from the same font gives the same bytes as the
# build's, and each holds every character the screen draws; a character the
# font lacks is refused, by name.
#   font_subset_test.sh WEB_BUILD SOURCE_DIR
set -eu
build=$1 src=$2
font=$(sed -n 's/^QUORVANDINE_PAGE_FONT:FILEPATH=//p' "$build/CMakeCache.txt")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
for n in 1 2; do
  /usr/bin/python3 "$src/src/hosts/web/font/subset.py" "$font" "$build/cp437.unicodes" "$dir/$n.woff2"
done
cmp "$dir/1.woff2" "$dir/2.woff2" || { echo "FAILED: two cuts of $font differ"; exit 1; }
cmp "$dir/1.woff2" "$build/screen-font.woff2" || { echo "FAILED: the build's font is not the cut of $font"; exit 1; }
count=$(wc -l < "$build/cp437.unicodes")
[ "$count" -eq 255 ] || { echo "FAILED: $count code points, not 255 (the PC's 256 characters, 0 and 32 both a blank)"; exit 1; }
{ cat "$build/cp437.unicodes"; echo U+1F600; } > "$dir/more.unicodes"
if out=$(/usr/bin/python3 "$src/src/hosts/web/font/subset.py" "$font" "$dir/more.unicodes" "$dir/more.woff2" 2>&1); then
  echo "FAILED: a code point the font lacks was not refused"; exit 1
fi
case $out in *"has no glyph for U+1F600") ;; *) echo "FAILED: the refusal says: $out"; exit 1 ;; esac
echo "font: $(stat -c %s "$dir/1.woff2") bytes, the same twice"
