#!/usr/bin/env python3
"""Reads a screenshot (binary PPM) of a page whose notation cell is drawn in red: the staff lines
are rows where a long run of reddish pixels crosses the window, five of them evenly spaced; the
notes are reddish ink between the top and bottom line away from those rows. Prints a summary, or
"Failure: ..." with status 1."""
import sys

from ppm import read_ppm


def red_of(width, pixels, x, y):
    """Whether the pixel is the notation cell's red ink."""
    i = 3 * (y * width + x)
    r, g, b = pixels[i], pixels[i + 1], pixels[i + 2]
    return r > g + 50 and r > b + 50


def staff_lines(width, height, pixels):
    """The staff lines, top to bottom, each the list of its rows: rows of red crossing a quarter of
    the width or more, neighbouring rows taken as one line."""
    # A whole window's picture ends in the Transport bar, whose track the generated skin draws red:
    # its lowest 40 rows hold no staff.
    rows = height - 40 if height > 400 else height
    counts = [sum(1 for x in range(width) if red_of(width, pixels, x, y)) for y in range(rows)]
    lines = []
    for y in (y for y in range(rows) if counts[y] >= width // 4):
        if lines and y - lines[-1][-1] <= 1:
            lines[-1].append(y)
        else:
            lines.append([y])
    return lines


def staff_rows(width, height, pixels):
    """The staff lines' middle rows, top to bottom."""
    return [sum(l) / len(l) for l in staff_lines(width, height, pixels)]


def main():
    width, height, pixels = read_ppm(sys.argv[1])

    def red(x, y):
        return red_of(width, pixels, x, y)

    lines = staff_lines(width, height, pixels)
    centres = [sum(l) / len(l) for l in lines]
    if len(centres) != 5:
        print("Failure: %d long red rows (%s), not the five staff lines" % (len(centres), centres))
        return 1
    gaps = [b - a for a, b in zip(centres, centres[1:])]
    if max(gaps) - min(gaps) > 1.5:
        print("Failure: the staff lines at %s are not evenly spaced" % centres)
        return 1
    line_rows = {y for l in lines for y in l}
    ink = sum(1 for y in range(int(centres[0]), int(centres[-1]) + 1) if y not in line_rows
              for x in range(width) if red(x, y))
    if ink < 100:
        print("Failure: only %d red pixels between the staff lines: no note heads" % ink)
        return 1
    print("five staff lines %s spaced %.1f, %d pixels of notes between them" % (centres, sum(gaps) / 4, ink))
    return 0


if __name__ == "__main__":
    sys.exit(main())
