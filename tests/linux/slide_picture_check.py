"""Reads the slide's 3D frame off a screenshot of the window (binary PPM, ppm.py) for
slide_picture_test.sh.

  frame SHOT    prints "x y w h", the frame inside its rim: on the row through the window's middle
                the rim (51,51,51) left and right of the frame, each with the darker backdrop beyond
                it, and on the column through the frame's centre the same above and below.
"""
import sys

from ppm import read_ppm_pixels

RIM = (51, 51, 51)


def backdrop(p):
    return p[0] == p[1] == p[2] and p[0] < 51


def span(pixels, n):
    """The first and last index inside a rim run that has the backdrop beyond it on both sides."""
    i = 0
    while i < n and not backdrop(pixels(i)):
        i += 1
    while i < n and backdrop(pixels(i)):
        i += 1
    if i >= n or pixels(i) != RIM:
        return None
    while i < n and pixels(i) == RIM:
        i += 1
    start = i
    for j in range(start, n):
        if pixels(j) != RIM:
            continue
        k = j
        while k < n and pixels(k) == RIM:
            k += 1
        # Two pixels of backdrop beyond: a glyph's outline inside the frame (the slide number's
        # "1" at the bottom of the centre column) can hold a rim grey with one dark pixel after it.
        if k + 1 < n and backdrop(pixels(k)) and backdrop(pixels(k + 1)):
            return start, j - 1
    return None


def frame(path):
    width, height, pixel = read_ppm_pixels(path)
    left = 101
    across = span(lambda i: pixel(left + i, height // 2), width - left)
    if not across:
        print("Failure: the row through the window's middle crosses no framed slide")
        sys.exit(1)
    x0, x1 = left + across[0], left + across[1]
    cx = (x0 + x1) // 2
    top = 30
    down = span(lambda i: pixel(cx, top + i), height - top)
    if not down:
        print("Failure: the column through the frame's centre crosses no framed slide")
        sys.exit(1)
    y0, y1 = top + down[0], top + down[1]
    print(x0, y0, x1 - x0 + 1, y1 - y0 + 1)


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "frame":
        frame(sys.argv[2])
    else:
        print("usage: slide_picture_check.py frame SHOT")
        sys.exit(2)
