#!/usr/bin/env python3
"""Compares two screenshots (binary PPM) of a page whose notation cell is drawn in red: the eighths
D4 and F5 at the second bar's first beat of a treble staff, apart and then as a chord. Apart, D4 (below the staff)
stems up on its right and F5 (on the top line) stems down on its left, so two stems cross the middle
of the staff; as a chord they share one stem, on the right, which rises from D4 through F5 to about
three and a half spaces above the top line. Bar and frame lines stand in both shots and are set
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

    common = stemmed(apart) & stemmed(chord)
    apart_only = groups(stemmed(apart) - stemmed(chord))
    chord_only = groups(stemmed(chord) - stemmed(apart))
    if len(apart_only) != 1 or chord_only:
        print("Failure: stems crossing the staff's middle: apart only %s, chord only %s" % (apart_only, chord_only))
        return 1
    # The shared stem: the column both shots stem nearest right of the vanished one.
    left = apart_only[0]
    right = [g for g in groups(common) if left[1] < g[0] <= left[1] + 2 * gap]
    if len(right) != 1:
        print("Failure: no stem right of the vanished one within two spaces (%s)" % groups(common))
        return 1
    x = (right[0][0] + right[0][1]) // 2
    above = range(int(rows[0] - 3.0 * gap), int(rows[0] - 1.0 * gap))
    if not all(any(red(chord, x + dx, y) for dx in (-1, 0, 1)) for y in above):
        print("Failure: the chord's stem at column %d does not rise three spaces above the top line" % x)
        return 1
    if any(red(apart, x, y) for y in above):
        print("Failure: apart, something rises above the top line at the stem's column %d" % x)
        return 1
    print("apart two stems cross the staff, as a chord one at column %d reaching %.0f px above it (line spacing %.1f)"
          % (x, 3.0 * gap, gap))
    return 0


if __name__ == "__main__":
    sys.exit(main())
