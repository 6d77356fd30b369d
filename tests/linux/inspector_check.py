#!/usr/bin/env python3
"""Reads the Inspector box off a screenshot of the running program (a binary PPM on stdin).

    inspector_check.py X0 X1

X0..X1 is the box's column range in the window. Prints one line of readings and exits 0 when the
box shows its caption strip and rows, 1 otherwise:

  strip=TOP-BOTTOM  the window rows of the caption strip: rows whose two ends are the strip's dark
                    grey (its gradient runs from about 38 at the top to 26 at the bottom) or the
                    selection blue of the active tab, with the blue in between (a lone tab is
                    never blue, so a sheet of one page reads as no strip)
  active=N          the tab (0 the leftmost) that holds the blue, by the blue run's centre
  tabs=N            the tabs the strip is cut into: as many as the blue tab's width goes into the box's
  rows=N            the bands below the strip, each a field (more than 10 pixels that are not the
                    frame's grey 33 in the right two thirds) with a label (light text, grey above
                    150, in the left third) beside it; the frame's grey between bands

Without a strip it prints "strip=none" and exits 1.
"""
import sys

from ppm import parse_ppm

FRAME = (33, 33, 33)


def main():
    x0, x1 = int(sys.argv[1]), int(sys.argv[2])
    w, h, px = parse_ppm(sys.stdin.buffer.read(), "the screenshot")

    def rgb(x, y):
        k = 3 * (y * w + x)
        return px[k], px[k + 1], px[k + 2]

    def blue(c):
        return c[2] > c[0] + 40 and c[2] > 120

    def strip_grey(c):
        return abs(c[0] - c[1]) <= 2 and 22 <= c[0] <= 42 and abs(c[2] - c[0]) <= 3

    # A tab is at least an eighth of the box wide (eight pages): a few blue pixels (an icon) are none.
    ends = (x0 + 3, x1 - 4)
    strip = []
    for y in range(h):
        row_blue = [x for x in range(x0, x1) if blue(rgb(x, y))]
        if len(row_blue) >= (x1 - x0) // 8 and all(strip_grey(rgb(x, y)) or blue(rgb(x, y)) for x in ends):
            strip.append((y, row_blue))
        elif len(strip) >= 10:
            break
        else:
            strip = []
    if len(strip) < 10:
        print("strip=none")
        return 1
    top, bottom = strip[0][0], strip[-1][0]
    blues = strip[len(strip) // 2][1]
    centre = (blues[0] + blues[-1]) / 2.0

    # The blue fills the active tab: the tabs are as many as its width goes into the box's.
    tabs = max(1, int(round((x1 - x0) / float(blues[-1] - blues[0] + 1))))
    active = int((centre - x0) // ((x1 - x0) / float(tabs)))

    left = range(x0 + 4, x0 + (x1 - x0) // 3)
    right = range(x0 + (x1 - x0) // 3 + 2, x1 - 4)
    bands = 0
    in_band = has_label = False
    for y in range(bottom + 1, min(h, bottom + 400)):
        if sum(1 for x in right if rgb(x, y) != FRAME) > 10:
            in_band = True
            has_label = has_label or any(min(rgb(x, y)) > 150 for x in left)
            continue
        if in_band and has_label:
            bands += 1
        in_band = has_label = False
    print("strip=%d-%d active=%d tabs=%d rows=%d" % (top, bottom, active, tabs, bands))
    return 0 if bands > 0 else 1


if __name__ == "__main__":
    sys.exit(main())
