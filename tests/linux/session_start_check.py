#!/usr/bin/env python3
"""Finds the splash box in screenshots of the program's first frames (binary PPM files, the view
starting `top` rows below the window's top): a square of 512 x 512 centred in the view, its rows
each of one colour (its vertical gradient), with its "OK" button 92 pixels wide from 30 to 50 above
its bottom. Prints where it lay in view pixels (from the view's top left) and exits 0 at the first shot
that shows it; 1 when none does. With --side N the square is N pixels a side, its button and its
place under it in proportion (a view smaller than the splash shows it smaller, whole).

Usage: session_start_check.py [--side N] TOP SHOT.ppm...
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ppm import read_ppm_pixels  # noqa: E402


def run(pixel, x, y, dx, dy, test, limit):
    n = 0
    while n < limit and test(pixel(x + n * dx, y + n * dy)):
        n += 1
    return n


def splash(path, top, side=512):
    """The splash's rectangle in view pixels and its button's size, or None. The box is a vertical
    gradient: each of its rows is one colour across, unlike the view behind it."""
    width, height, pixel = read_ppm_pixels(path)
    view_h = height - top
    cx, cy = width // 2, top + view_h // 2 - 100  # above the lines of text and the button
    colour = pixel(cx, cy)
    left = cx - run(pixel, cx, cy, -1, 0, lambda p: p == colour, width) + 1
    right = cx + run(pixel, cx, cy, 1, 0, lambda p: p == colour, width) - 1
    if abs(right - left + 1 - side) > 1:
        return None
    # Up and down the column just inside the left edge while the rows stay uniform there (each
    # pixel as the one four further in) and unlike the view left of the box.
    inside = left + 2
    same = lambda y: pixel(inside, y) == pixel(inside + 4, y) and pixel(inside, y) != pixel(left - 3, y)
    y = cy
    while y > 0 and same(y - 1):
        y -= 1
    upper = y
    y = cy
    while y < height - 1 and same(y + 1):
        y += 1
    lower = y
    h = lower - upper + 1
    if abs(h - side) > 1:
        return None
    # The button: 92 x 20 from 30 to 50 above the bottom, centred, over the box's gradient (in
    # proportion in a smaller box).
    k = side / 512
    at = lambda n: round(n * k)
    mid = lower - at(40)
    box = pixel(left + 8, mid)
    if pixel(cx - at(40), mid) == box or pixel(cx + at(40), mid) == box:
        return None
    if pixel(cx - at(52), mid) != box or pixel(cx + at(52), mid) != pixel(left + 8, mid):
        return None
    if pixel(cx - at(40), lower - at(26)) != pixel(left + 8, lower - at(26)) or \
            pixel(cx - at(40), lower - at(54)) != pixel(left + 8, lower - at(54)):
        return None
    return left, upper - top, right - left + 1, h, at(92), at(20)


def main(argv):
    side = 512
    if len(argv) > 2 and argv[1] == "--side":
        side = int(argv[2])
        argv = argv[:1] + argv[3:]
    top = int(argv[1])
    for path in argv[2:]:
        found = splash(path, top, side)
        if found:
            x, y, w, h, bw, bh = found
            print(f"splash at ({x}, {y}) {w} x {h} with its {bw} x {bh} button in {os.path.basename(path)}")
            return 0
    print(f"no splash in {len(argv) - 2} shots")
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
