#!/usr/bin/env python3
"""Compares two screenshots (binary PPM) of a page whose notation cell is drawn in red: the eighths
D4 and F5 at the second bar's first beat of a treble staff, apart and then as a chord. Apart, at one
time and outside a chord, they are two voices as MuseScore stems voices 1 and 2: F5 (on the top line)
stems up on its right and D4 (below the staff) down on its left, so no stem crosses the middle of the
staff; as a chord they share one stem, on the right, which rises from D4 through F5 to about three
and a half spaces above the top line. Bar and frame lines stand in both shots and are set
aside. Prints a summary, or "Failure: ..." with status 1."""
import sys

from notation_page_check import read_ppm, red_of, staff_rows


def main():
    width, height, apart = read_ppm(sys.argv[1])
    width2, height2, chord = read_ppm(sys.argv[2])
    if (width, height) != (width2, height2):
        print("Failure: the two screenshots differ in size")
        return 1

    def red(pixels, x, y):
        return red_of(width, pixels, x, y)

    rows = staff_rows(width, height, apart)
    if len(rows) != 5:
        print("Failure: %d staff lines in the first shot, not five" % len(rows))
        return 1
    gap = (rows[-1] - rows[0]) / 4.0
    # Screen rows grow downwards: rows[0] is the top line (F5), rows[4] the bottom one.
    band = [y for y in range(int(rows[1] + 0.3 * gap), int(rows[3] - 0.3 * gap) + 1)
            if all(abs(y - r) > 1.5 for r in rows)]

    def stemmed(pixels):
        return {x for x in range(width) if all(red(pixels, x, y) for y in band)}

    def groups(columns):
        out = []
        for x in sorted(columns):
            if out and x - out[-1][1] <= 1:
                out[-1][1] = x
            else:
                out.append([x, x])
        return out

    apart_only = groups(stemmed(apart) - stemmed(chord))
    chord_only = groups(stemmed(chord) - stemmed(apart))
    if apart_only or len(chord_only) != 1:
        print("Failure: stems crossing the staff's middle: apart only %s, chord only %s" % (apart_only, chord_only))
        return 1
    # The chord's stem rises above the top line; apart, F5's own stem rises there too, on the same
    # side of the heads, and D4's falls below the bottom line on the other side.
    x = (chord_only[0][0] + chord_only[0][1]) // 2
    above = range(int(rows[0] - 3.0 * gap), int(rows[0] - 1.0 * gap))
    for name, pixels in (("the chord's stem", chord), ("apart, F5's stem", apart)):
        if not all(any(red(pixels, x + dx, y) for dx in (-1, 0, 1)) for y in above):
            print("Failure: %s at column %d does not rise three spaces above the top line" % (name, x))
            return 1
    below = range(int(rows[4] + 1.5 * gap), int(rows[4] + 2.5 * gap))
    left = [c for c in range(max(0, x - int(2 * gap)), x - 1) if all(red(apart, c, y) for y in below)]
    if not left or any(red(chord, c, y) for c in left for y in below):
        print("Failure: apart, no stem falls from D4 left of the chord's column %d (%s)" % (x, left))
        return 1
    print("apart no stem crosses the staff, F5 stems up and D4 down at column %d; as a chord one stem at column %d "
          "reaching %.0f px above it (line spacing %.1f)" % (left[0], x, 3.0 * gap, gap))
    return 0


if __name__ == "__main__":
    sys.exit(main())
