#!/usr/bin/env python3
"""Finds the blocks of one colour in a screenshot, so a test can click a control
by its colour rather than by a position that moves with the layout.

usage: find_colour.py <png> <r,g,b> [<x0,y0,x1,y1>]

Prints one line per block, "row block cx cy x0 y0 x1 y1", top to bottom and left
to right: a row is a band of lines holding the colour, a block a run of such
columns within the band (a gap wider than a space between words splits it).
Reads the pixels through ImageMagick's `convert`, so it needs no imaging module.
"""
import subprocess
import sys

TOLERANCE = 6     # anti-aliased edges differ from the fill; the fill itself is exact
ROW_GAP = 3       # lines of text closer than this belong to one row
BLOCK_GAP = 16    # wider than the space between two words of one link, narrower than between links


def main(argv):
    if len(argv) not in (3, 4):
        sys.exit(__doc__.strip().splitlines()[3])
    png = argv[1]
    target = tuple(int(c) for c in argv[2].split(","))
    size = subprocess.run(["identify", "-format", "%w %h", png], check=True, capture_output=True, text=True).stdout
    width, height = (int(v) for v in size.split())
    x0, y0, x1, y1 = (int(v) for v in argv[3].split(",")) if len(argv) == 4 else (0, 0, width, height)
    x1, y1 = min(x1, width), min(y1, height)
    # Only the area's pixels: reading a whole screen pixel by pixel takes seconds.
    crop = f"{x1 - x0}x{y1 - y0}+{x0}+{y0}"
    raw = subprocess.run(["convert", png, "-crop", crop, "+repage", "-depth", "8", "rgb:-"],
                         check=True, capture_output=True).stdout

    def matches(x, y):
        i = ((y - y0) * (x1 - x0) + (x - x0)) * 3
        return all(abs(raw[i + k] - target[k]) <= TOLERANCE for k in range(3))

    lines = {y: [x for x in range(x0, x1) if matches(x, y)] for y in range(y0, y1)}
    lines = {y: xs for y, xs in lines.items() if xs}
    rows, current = [], []
    for y in sorted(lines):
        if current and y - current[-1] > ROW_GAP:
            rows.append(current)
            current = []
        current.append(y)
    if current:
        rows.append(current)

    for r, ys in enumerate(rows):
        columns = sorted({x for y in ys for x in lines[y]})
        blocks, run = [], [columns[0]]
        for x in columns[1:]:
            if x - run[-1] > BLOCK_GAP:
                blocks.append(run)
                run = []
            run.append(x)
        blocks.append(run)
        for b, xs in enumerate(blocks):
            top = min(y for y in ys if any(xs[0] <= x <= xs[-1] for x in lines[y]))
            bottom = max(y for y in ys if any(xs[0] <= x <= xs[-1] for x in lines[y]))
            print(r, b, (xs[0] + xs[-1]) // 2, (top + bottom) // 2, xs[0], top, xs[-1], bottom)


if __name__ == "__main__":
    main(sys.argv)
