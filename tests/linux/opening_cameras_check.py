"""Judges the window's 3D frame for opening_cameras_test.sh, with PIL: the letterboxed frame found
inside the 3D frame's box of a screenshot (bounded by its rim of grey 51 with the darker backdrop
beyond, walked to from the box's middle) against the slide's own File > Export > Image, as
slide_pictures_check.py judges a picture of a slide.

  SHOT X Y W H EXPORT   the box's place in the shot (the window's "_QV_SYNC" answer)
"""
import sys

from PIL import Image

from ppm import read_ppm
from slide_pictures_check import fail, judge

RIM = (51, 51, 51)


def edge(shot, x, y, dx, dy, stop):
    """The first pixel inside the rim, walking from (x, y) by (dx, dy) towards the box's edge at
    stop (an x or a y): the rim is a run of grey 51 with the backdrop past it, three pixels of one
    grey darker than the rim (a grid line's grey inside the frame is shaded, not flat)."""
    def at(i):
        return shot.getpixel((x + i * dx, y + i * dy))
    n = abs(stop - (x if dx else y))
    for i in range(n - 4):
        if at(i) != RIM:
            continue
        j = i
        while j < n and at(j) == RIM:
            j += 1
        past = [at(k) for k in range(j, min(n, j + 3))]
        if len(past) == 3 and past[0] == past[1] == past[2] and past[0][0] == past[0][1] == past[0][2] < 51:
            return x + (i - 1) * dx, y + (i - 1) * dy
    fail("no rim of the frame from (%d, %d) towards (%d, %d)" % (x, y, dx, dy))


def main(argv):
    if len(argv) != 7:
        print("usage: opening_cameras_check.py SHOT X Y W H EXPORT")
        sys.exit(2)
    width, height, data = read_ppm(argv[1])
    shot = Image.frombytes("RGB", (width, height), data)
    x, y, w, h = (int(v) for v in argv[2:6])
    # The tempo and the bar counter are written above and below the frame's middle and its right.
    cx, cy, qx = x + w // 2, y + h // 2, x + w // 4
    left, _ = edge(shot, cx, cy, -1, 0, x)
    right, _ = edge(shot, cx, cy, 1, 0, x + w - 1)
    _, top = edge(shot, qx, cy, 0, -1, y)
    _, bottom = edge(shot, qx, cy, 0, 1, y + h - 1)
    if right - left < 32 or bottom - top < 18:
        fail("the frame found is %d x %d pixels" % (right - left + 1, bottom - top + 1))
    judge("the 3D frame", shot.crop((left, top, right + 1, bottom + 1)), argv[6], (-1000, -1000, -1000))


if __name__ == "__main__":
    main(sys.argv)
