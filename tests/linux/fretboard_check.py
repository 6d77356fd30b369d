#!/usr/bin/env python3
"""Reads the chord shapes a 2D fretboard shows in pictures (a movie's frames, a screenshot) and
compares them with chord charts. Usage:
    fretboard_check.py X0 Y0 X1 Y1 PICTURE=SHAPE[|SHAPE...] ...
The fretboard is looked for in the box X0 Y0 X1 Y1 (pixels, from the top left) of each picture. A
shape is written as a chord chart gives it, string by string from the low E: "x" a muted string,
"0" an open one, else the fret held ("x32010" is C). Each string of a chart shows one mark: a green
dot at the nut for an open string, a blue one for a muted string, a light dot on the string between
two frets for a held one. The six strings are the rows of those marks, the low E the lowest row (as
tablature lays the strings out); the frets are the columns of the light dots, the nearest the nut
the lowest fret that any of the charts holds, and so on up (over all the pictures together, whose
fretboard is drawn alike). Prints each picture's shape read; "Failure: ..." and status 1 when one
differs from its charts."""
import sys

import numpy as np
from PIL import Image
from scipy import ndimage


def marks(path, box):
    """The light dots and the green and blue nut markers in the box: lists of (x, y) centres in
    picture pixels."""
    x0, y0, x1, y1 = box
    rgb = np.asarray(Image.open(path).convert("RGB")).astype(int)[y0:y1, x0:x1]
    r, g, b = rgb[..., 0], rgb[..., 1], rgb[..., 2]
    low, high = np.minimum(np.minimum(r, g), b), np.maximum(np.maximum(r, g), b)
    light = (low >= 150) & (high - low <= 16)
    # The note's name written in the dot is filled in; strings and frets, a few pixels thick, go.
    light = ndimage.binary_opening(ndimage.binary_fill_holes(light), structure=np.ones((7, 7)))
    green = (g >= 120) & (g - r >= 50) & (g - b >= 50)
    blue = (b >= 150) & (b - r >= 70) & (b - g >= 40)

    # A dot's face is near white; the board's light top band and the nut are greyer.
    face = (low >= 210) & (high - low <= 16)

    def centres(mask, least, most, bright=None):
        """The centres of the blobs of the mask that are about as wide as high, of an area between
        least and most pixels (a dot, not a stretch of the page), with a third of their pixels
        bright when that is asked."""
        labels, n = ndimage.label(mask)
        found = []
        for zi, where in enumerate(ndimage.find_objects(labels)):
            h, w = where[0].stop - where[0].start, where[1].stop - where[1].start
            own = labels[where] == zi + 1
            size = int(own.sum())
            if bright is not None and 3 * int((own & bright[where]).sum()) < size:
                continue
            if least <= size <= most and max(w, h) <= 2 * min(w, h):
                cy, cx = ndimage.center_of_mass(mask, labels, zi + 1)
                found.append((cx + x0, cy + y0))
        return found

    return centres(light, 40, 2500, face), centres(green, 6, 400), centres(blue, 6, 400)


def clusters(values, gap):
    """The values grouped where they lie within gap of each other: the groups' means, ascending."""
    groups = []
    for v in sorted(values):
        if groups and v - groups[-1][-1] <= gap:
            groups[-1].append(v)
        else:
            groups.append([v])
    return [sum(grp) / len(grp) for grp in groups]


def nearest(value, centres):
    return min(range(len(centres)), key=lambda i: abs(centres[i] - value))


def main():
    box = tuple(int(v) for v in sys.argv[1:5])
    pictures = [arg.split("=", 1) for arg in sys.argv[5:]]
    read = [(path, charts.split("|"), marks(path, box)) for path, charts in pictures]
    frets = sorted({int(c) for _, charts, _ in read for chart in charts for c in chart if c not in "x0"})
    dots = [d for _, _, (light, _, _) in read for d in light]
    columns = clusters([x for x, _ in dots], 6)
    if len(columns) != len(frets):
        print("Failure: the dots stand in %d columns of frets (%s), the charts hold %d frets (%s)" %
              (len(columns), ", ".join("%.0f" % c for c in columns), len(frets), frets))
        return 1
    failed = False
    for path, charts, (light, green, blue) in read:
        every = [(x, y, "dot") for x, y in light] + [(x, y, "0") for x, y in green] + [(x, y, "x") for x, y in blue]
        rows = clusters([y for _, y, _ in every], 8)
        shape = None
        if len(rows) == 6:
            held = ["?"] * 6
            for x, y, kind in every:
                string = 5 - nearest(y, rows)  # the lowest row is the low E
                mark = str(frets[nearest(x, columns)]) if kind == "dot" else kind
                held[string] = mark if held[string] == "?" else "!"
            shape = "".join(held)
        text = shape if shape else "%d rows of marks" % len(rows)
        if shape not in charts:
            print("Failure: %s shows %s, not the chart's %s" % (path, text, " or ".join(charts)))
            failed = True
        else:
            print("%s shows %s" % (path, shape))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
