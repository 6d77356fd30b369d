#!/usr/bin/env python3
"""Reads a screenshot (binary PPM) of the notation page lesson (a red notation cell, two bars of one
chord change each, the program's new slide with its first change the target): above the staff's
top line stand the chord titles and diagrams, the first bar's in yellow (at rest the target change
is lit as the playing one) and the second bar's in the cell's red, right of the yellow. Prints a
summary, or "Failure: ..." with status 1."""
import sys

from notation_page_check import red_of, staff_lines
from ppm import read_ppm


def yellow_of(width, pixels, x, y):
    """Whether the pixel is the playing change's yellow."""
    i = 3 * (y * width + x)
    r, g, b = pixels[i], pixels[i + 1], pixels[i + 2]
    return r > 200 and g > 200 and b < 90


def main():
    width, height, pixels = read_ppm(sys.argv[1])
    lines = staff_lines(width, height, pixels)
    if len(lines) != 5:
        print("Failure: %d long red rows, not the five staff lines" % len(lines))
        return 1
    top = lines[0][0]
    gap = (sum(lines[-1]) / len(lines[-1]) - sum(lines[0]) / len(lines[0])) / 4
    # The band above the staff that titles and diagrams take (fifteen line gaps), across the
    # staff's own width: the view's swatches and captions above lie outside it.
    band = range(max(0, int(top - 15 * gap)), top - 1)
    xs = [x for x in range(width) if red_of(width, pixels, x, top)]
    columns = range(min(xs), max(xs) + 1)
    yellow = [x for y in band for x in columns if yellow_of(width, pixels, x, y)]
    red = [x for y in band for x in columns if red_of(width, pixels, x, y)]
    if len(yellow) < 20:
        print("Failure: only %d yellow pixels above the staff: no title of the playing change" % len(yellow))
        return 1
    if len(red) < 20:
        print("Failure: only %d red pixels above the staff: no title of the second change" % len(red))
        return 1
    # The second bar's chord: red ink right of everything yellow.
    beyond = [x for x in red if x > max(yellow)]
    if len(beyond) < 20:
        print("Failure: only %d red pixels right of the yellow chord (x up to %d): no second title"
              % (len(beyond), max(yellow)))
        return 1
    print("above the staff (top line at row %d): %d yellow pixels about x %.0f, %d red right of them about x %.0f"
          % (top, len(yellow), sum(yellow) / len(yellow), len(beyond), sum(beyond) / len(beyond)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
