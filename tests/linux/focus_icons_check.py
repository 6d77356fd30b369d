#!/usr/bin/env python3
"""Reads the viewpoint popup's camera pictures and the keyboard's keys in screenshots, for
instrument_switch_play_test.sh.

icons SHOT X Y W H N: the popup at the box (device pixels) lists N presets in two columns, down the
first and on down the second, each row's picture a square at its left, a seventh of the row's
height in from its edges. Every picture holds light ink (each channel 150 or more: the icons'
tile, its rim and the popup's ground are darker), at least one pixel in twenty of its square, and
no two pictures are alike (they differ in one pixel in twenty or more). Prints each picture's ink
count, and the first picture's ink as a row of 0 and 1 for a comparison with another popup.

keys SHOT X0 Y0 X1 Y1: the keyboard in the box of its keys is seen whole: along some row of its
white keys (bright, near-neutral) the black keys and the gaps between white keys make 20 dark runs
(every channel under 90) or more between bright pixels (an octave makes 12; three keys seen close
make 2 or 3). Prints the most runs found.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ppm import read_ppm_pixels  # noqa: E402


def fail(text):
    print("Failure: " + text)
    sys.exit(1)


def ink(p):
    return min(p) >= 150


def icons(path, x, y, w, h, n):
    _, _, px = read_ppm_pixels(path)
    rows = (n + 1) // 2
    left, width = x + 2, w - 4
    row_h = h / rows
    masks = []
    for k in range(n):
        c, r = k // rows, k % rows
        cx0, cy0 = left + c * width / 2, y + r * row_h
        m = row_h / 7
        x0, y0, x1, y1 = int(cx0 + m), int(cy0 + m), int(cx0 + row_h - m), int(cy0 + row_h - m)
        masks.append([1 if ink(px(xx, yy)) else 0 for yy in range(y0, y1) for xx in range(x0, x1)])
    counts = [sum(mk) for mk in masks]
    area = len(masks[0])
    for k, count in enumerate(counts):
        if count * 20 < area:
            fail("the popup's picture %d of %d is blank: %d light pixels of %d" % (k + 1, n, count, area))
    for a in range(n):
        for b in range(a + 1, n):
            differ = sum(1 for i in range(min(len(masks[a]), len(masks[b]))) if masks[a][i] != masks[b][i])
            if differ * 20 < area:
                fail("the popup's pictures %d and %d are alike (%d pixels differ)" % (a + 1, b + 1, differ))
    print(" ".join(str(c) for c in counts))
    print("".join(str(v) for v in masks[0]))


def keys(path, x0, y0, x1, y1):
    _, _, px = read_ppm_pixels(path)
    best = 0
    for y in range(y0, y1 + 1):
        runs, seen_bright, in_dark = 0, False, False
        for x in range(x0, x1 + 1):
            p = px(x, y)
            bright = min(p) > 170 and max(p) - min(p) < 16
            if bright:
                if in_dark and seen_bright:
                    runs += 1
                seen_bright, in_dark = True, False
            elif max(p) < 90:
                in_dark = True
        best = max(best, runs)
    if best < 20:
        fail("the keyboard is not seen whole: at most %d black keys along a row of its white keys" % best)
    print(best)


def main(argv):
    if argv[1] == "icons":
        icons(argv[2], *(int(v) for v in argv[3:8]))
    elif argv[1] == "keys":
        keys(argv[2], *(int(v) for v in argv[3:7]))
    else:
        fail("unknown mode " + argv[1])


if __name__ == "__main__":
    main(sys.argv)
