#!/usr/bin/env python3
"""Reads screenshots (binary PPM) of the notation page lesson (a red notation cell, chord titles over
its staff) for the playing chord's radar.
  playing_ring_check.py REST.ppm            finds the playing change's yellow title above the staff
  playing_ring_check.py REST.ppm PLAY.ppm   compares the square round that title, three of its
                                            plate heights a side, in the shot taken while the slide
                                            plays with the same square at rest
The radar may ring the title but must leave the page under it seen: at most a third of the square's
pixels outside the title's plate may differ from rest. Prints a summary, or "Failure: ..." with
status 1."""
import sys

from notation_page_check import staff_lines
from ppm import read_ppm


def yellow(p):
    return p[0] > 200 and p[1] > 200 and p[2] < 90


def title_box(width, height, pixels):
    """The yellow title's ink box (x0, y0, x1, y1) in the band above the staff, or None."""
    lines = staff_lines(width, height, pixels)
    if len(lines) != 5:
        return None
    top = lines[0][0]
    gap = (sum(lines[-1]) / len(lines[-1]) - sum(lines[0]) / len(lines[0])) / 4
    ink = [(x, y) for y in range(max(0, int(top - 15 * gap)), top - 1) for x in range(width)
           if yellow(pixels[3 * (y * width + x):3 * (y * width + x) + 3])]
    if len(ink) < 20:
        return None
    # The title is the topmost yellow: the lit diagram under it is yellow too.
    y0 = min(y for _, y in ink)
    rows = sorted({y for _, y in ink})
    y1 = y0
    for y in rows:
        if y - y1 > 2:
            break
        y1 = y
    xs = [x for x, y in ink if y <= y1]
    return min(xs), y0, max(xs), y1


def main():
    width, height, rest = read_ppm(sys.argv[1])
    box = title_box(width, height, rest)
    if box is None:
        print("Failure: no yellow title of the playing change above the staff in %s" % sys.argv[1])
        return 1
    x0, y0, x1, y1 = box
    if len(sys.argv) == 2:
        print("the yellow title's ink spans (%d, %d) to (%d, %d)" % box)
        return 0
    w2, h2, playing = read_ppm(sys.argv[2])
    if (w2, h2) != (width, height):
        print("Failure: the shots differ in size")
        return 1
    # The plate stands a quarter of the text's size round the ink and the ink is some three
    # quarters of the text's size: the plate is about 1.7 ink heights tall.
    ink = y1 - y0 + 1
    plate = 1.7 * ink
    cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
    half = 1.5 * plate
    px0, py0, px1, py1 = x0 - 0.6 * ink, y0 - 0.6 * ink, x1 + 0.6 * ink, y1 + 0.6 * ink
    n = changed = 0
    for y in range(max(0, int(cy - half)), min(height, int(cy + half) + 1)):
        for x in range(max(0, int(cx - half)), min(width, int(cx + half) + 1)):
            if px0 <= x <= px1 and py0 <= y <= py1:
                continue
            i = 3 * (y * width + x)
            n += 1
            if sum(abs(a - b) for a, b in zip(rest[i:i + 3], playing[i:i + 3])) > 60:
                changed += 1
    if n == 0:
        print("Failure: the square round the title lies outside the shot")
        return 1
    share = changed / n
    if share > 1.0 / 3.0:
        print("Failure: while the slide plays %d of the %d pixels round the playing title (%.0f%%) differ from rest:"
              " something covers the page there" % (changed, n, 100 * share))
        return 1
    print("changes %d of the %d pixels round the playing title (%.0f%%), the page seen under it" % (changed, n, 100 * share))
    return 0


if __name__ == "__main__":
    sys.exit(main())
