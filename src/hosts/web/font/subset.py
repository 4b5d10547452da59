#!/usr/bin/python3
"""The page's font: FONT cut down to the code points listed in UNICODES (the
PC's 256 characters) as WOFF2, by fonttools' subsetter (pyftsubset's) with
fixed options, so that the same font gives the same bytes at every build.

    subset.py FONT UNICODES OUT.woff2

The line-drawing and block glyphs that reach their cell's edges are made to
reach a little past them, so that two such glyphs overlap where their cells
meet: an edge that falls inside a device pixel then leaves no seam between
them. Fails, naming them, when FONT lacks any of the code points.
"""
import logging
import sys

from fontTools import subset
from fontTools.pens.boundsPen import BoundsPen
from fontTools.pens.recordingPen import RecordingPen
from fontTools.pens.t2CharStringPen import T2CharStringPen

# One of the font's 8 × 16 pixels, in its units (64 to the em).
OVERLAP = 4
# The frames' lines and the blocks; not the shades, which are patterns.
REACHING = list(range(0x2500, 0x2580)) + list(range(0x2580, 0x2591))


def options():
    o = subset.Options()
    o.flavor = "woff2"
    # No ligatures or other substitutions: one glyph a cell.
    o.layout_features = []
    o.hinting = False
    # The names, the copyright and the licence stay in the font, as its
    # licence asks.
    o.name_IDs = [0, 1, 2, 3, 4, 5, 6, 11, 13, 14]
    o.notdef_outline = True
    # Kept as the font has them: pruning fails on this font's OS/2 table.
    o.prune_unicode_ranges = False
    # The source's time stamps, not the build's.
    o.recalc_timestamp = False
    o.drop_tables += ["FFTM"]
    return o


def reach_past_edges(font):
    """Moves every point on the cell's edge (x 0 or the advance, y the
    ascent or the descent) outwards by OVERLAP."""
    top = font["CFF "].cff.topDictIndex[0]
    glyphs = top.CharStrings
    hmtx = font["hmtx"]
    ascent, descent = font["hhea"].ascent, font["hhea"].descent
    cmap = font.getBestCmap()
    for name in sorted({cmap[p] for p in REACHING if p in cmap}):
        width = hmtx[name][0]

        def out(x, y):
            x = -OVERLAP if x == 0 else width + OVERLAP if x == width else x
            y = ascent + OVERLAP if y == ascent else descent - OVERLAP if y == descent else y
            return (x, y)

        rec = RecordingPen()
        glyphs[name].draw(rec)
        # A charstring holds its width as the private dictionary has it.
        private = glyphs[name].private
        pen = T2CharStringPen(None if width == private.defaultWidthX else width - private.nominalWidthX, None)
        for op, points in rec.value:
            getattr(pen, op)(*[out(*p) for p in points])
        charstring = pen.getCharString(private=private, globalSubrs=glyphs[name].globalSubrs)
        glyphs[name] = charstring
        bounds = BoundsPen(None)
        charstring.draw(bounds)
        hmtx[name] = (width, int(bounds.bounds[0]) if bounds.bounds else 0)


def main():
    font_file, unicodes, out = sys.argv[1:]
    with open(unicodes) as f:
        wanted = [int(line.strip()[2:], 16) for line in f if line.strip()]
    # The subsetter's own complaints about this font's old time stamps.
    logging.disable(logging.WARNING)
    opts = options()
    font = subset.load_font(font_file, opts)
    cmap = font.getBestCmap()
    missing = [f"U+{p:04X}" for p in wanted if p not in cmap]
    if missing:
        sys.exit(f"subset: {font_file} has no glyph for {' '.join(missing)}")
    subsetter = subset.Subsetter(opts)
    subsetter.populate(unicodes=wanted)
    subsetter.subset(font)
    reach_past_edges(font)
    subset.save_font(font, out, opts)


if __name__ == "__main__":
    main()
