#!/usr/bin/env python3
"""Compares two screenshots (binary PPM) of a page whose notation cell is drawn in red: four bars of
whole notes D4, F4, G4, G4 on a treble staff, then the same bars marked: a whole rest for the D4, a
sharp on the F (F sharp stands in the F's space) and a tie joining the two Gs across their bar line.
What the second adds to the first falls into three runs of columns, left to right: the rest, hanging
from the fourth line within the staff, in the middle of the bar whose D4 head below the staff is gone; the
sharp, standing across the F's space about three spaces tall; the tie, under the Gs' heads, wider
than the bar line between them. Prints a summary, or "Failure: ..." with status 1."""
import sys

from notation_page_check import read_ppm, red_of, staff_rows


def main():
    width, height, plain = read_ppm(sys.argv[1])
    width2, height2, marked = read_ppm(sys.argv[2])
    if (width, height) != (width2, height2):
        print("Failure: the two screenshots differ in size")
        return 1

    def red(pixels, x, y):
        return red_of(width, pixels, x, y)

    # The staff lines: rows crossed by long red runs in the plain shot, top to bottom.
    rows = staff_rows(width, height, plain)
    if len(rows) != 5:
        print("Failure: %d staff lines in the plain shot, not five" % len(rows))
        return 1
    gap = (rows[-1] - rows[0]) / 4.0
    # The page only: the Slides column left of it (100 pixels) shows each lesson's own card, a
    # picture of its page, marks and all.
    added = [(x, y) for y in range(height) for x in range(100, width) if red(marked, x, y) and not red(plain, x, y)]
    removed = [(x, y) for y in range(height) for x in range(width) if red(plain, x, y) and not red(marked, x, y)]

    columns = sorted({x for x, _ in added})
    runs = []
    for x in columns:
        if runs and x - runs[-1][1] <= 2 * gap:
            runs[-1][1] = x
        else:
            runs.append([x, x])
    if len(runs) != 3:
        print("Failure: the marks add %d runs of columns %s, not a rest, a sharp and a tie" % (len(runs), runs))
        return 1

    def box(run):
        pts = [(x, y) for x, y in added if run[0] <= x <= run[1]]
        return len(pts), min(y for _, y in pts), max(y for _, y in pts)

    # Screen rows grow downwards: rows[1] is the fourth line, rows[3] the second (G4), and the F4
    # space lies between rows[3] and rows[4].
    n, top, bottom = box(runs[0])
    if n < 10 or top < rows[1] - 1.5 or bottom > rows[1] + 0.75 * gap:
        print("Failure: the rest's ink (%d pixels, rows %d-%d) does not hang from the fourth line at %.1f"
              % (n, top, bottom, rows[1]))
        return 1
    # The D4 head stood at the start of the first bar (left of the sharp in the second); the rest,
    # lasting the bar, stands in the bar's middle as engravers centre a bar's rest.
    gone = [(x, y) for x, y in removed if x < runs[1][0] - gap and y > rows[4]]
    if not gone:
        print("Failure: the D4 head below the staff is not replaced by the rest")
        return 1
    head_x = 0.5 * (min(x for x, _ in gone) + max(x for x, _ in gone))
    rest_x = 0.5 * (runs[0][0] + runs[0][1])
    if rest_x - head_x < 2 * gap:
        print("Failure: the bar's rest (columns %s) stands at the bar's start where the head was (column %.1f), not in "
              "the bar's middle" % (runs[0], head_x))
        return 1
    n, top, bottom = box(runs[1])
    f_space = 0.5 * (rows[3] + rows[4])
    if bottom - top < 1.5 * gap or abs(0.5 * (top + bottom) - f_space) > 0.6 * gap or runs[1][1] - runs[1][0] > 1.5 * gap:
        print("Failure: the sharp's ink (rows %d-%d, columns %s) does not stand across the F's space at %.1f"
              % (top, bottom, runs[1], f_space))
        return 1
    n, top, bottom = box(runs[2])
    if runs[2][1] - runs[2][0] < 4 * gap or top < rows[3] + 0.4 * gap or bottom - top > 1.5 * gap:
        print("Failure: the tie's ink (rows %d-%d, columns %s) does not run under the G heads below the line at %.1f"
              % (top, bottom, runs[2], rows[3]))
        return 1
    print("a rest at columns %s, a sharp at %s, a tie across %s (line spacing %.1f)" % (runs[0], runs[1], runs[2], gap))
    return 0


if __name__ == "__main__":
    sys.exit(main())
