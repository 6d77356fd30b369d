#!/usr/bin/env python3
"""Reads the screenshots of instrument_3d_test.sh.

frame SHOT: prints the slide's 3D frame as "x0 y0 x1 y1" (inside its rim of grey 51, found along
the window's middle row and the frame's centre column).
shown EMPTY SHOWN x0 y0 x1 y1: the frame's pixels differ from the empty slide's over a good part of
the frame (the instrument appeared) and white keys are among them; prints the keys' box and the
count of changed pixels.
lit BEFORE AFTER x0 y0 x1 y1 kx0 ky0 kx1 ky1: the pixels that changed when the key was played lie
inside the keys' box (with slack for the keys' shaded front faces), are one key's worth beside the
keyboard and mostly blue-violet (blue well above red and green); prints a summary.
dark BEFORE AFTER x0 y0 x1 y1: nine in ten of the box's dark pixels in the first shot (every
channel under 60: the black keys, the case) are still dark in the later one (a lit key is only a
few); prints the counts.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ppm import read_ppm_pixels  # noqa: E402

RIM = (51, 51, 51)


def fail(text):
    print("Failure: " + text)
    sys.exit(1)


def find_frame(path):
    w, h, px = read_ppm_pixels(path)
    y = h // 2

    def run_inward(coords):
        # The first rim pixel met, then the first pixel past the rim.
        seen = False
        for c in coords:
            if px(*c) == RIM:
                seen = True
            elif seen:
                return c
        return None

    left = run_inward([(x, y) for x in range(101, w)])
    right = run_inward([(x, y) for x in range(w - 1, 100, -1)])
    if not left or not right or right[0] - left[0] < 100:
        fail("no frame with its rim along the middle row of %s" % path)
    cx = (left[0] + right[0]) // 2
    top = run_inward([(cx, yy) for yy in range(30, h)])
    bottom = run_inward([(cx, yy) for yy in range(h - 1, 30, -1)])
    if not top or not bottom or bottom[1] - top[1] < 100:
        fail("no frame with its rim along the centre column of %s" % path)
    return left[0], top[1], right[0], bottom[1]


def changed(path_a, path_b, box, threshold=24):
    wa, ha, pa = read_ppm_pixels(path_a)
    wb, hb, pb = read_ppm_pixels(path_b)
    if (wa, ha) != (wb, hb):
        fail("the screenshots differ in size")
    x0, y0, x1, y1 = box
    out = []
    for y in range(y0 + 2, y1 - 1):
        for x in range(x0 + 2, x1 - 1):
            a, b = pa(x, y), pb(x, y)
            if sum(abs(a[i] - b[i]) for i in range(3)) > threshold:
                out.append((x, y, b))
    return out


def dark_kept(path_a, path_b, box):
    _, _, pa = read_ppm_pixels(path_a)
    _, _, pb = read_ppm_pixels(path_b)
    x0, y0, x1, y1 = box
    dark = [(x, y) for y in range(y0, y1 + 1) for x in range(x0, x1 + 1) if max(pa(x, y)) < 60]
    kept = sum(1 for x, y in dark if max(pb(x, y)) < 60)
    summary = "%d of the %d dark pixels kept" % (kept, len(dark))
    if len(dark) < 500:
        fail("the box holds no dark keys or case: " + summary)
    if kept * 10 < len(dark) * 9:
        fail("the keyboard's black keys or case lost their black: " + summary)
    print(summary)


def main(argv):
    mode = argv[1]
    if mode == "frame":
        print("%d %d %d %d" % find_frame(argv[2]))
        return
    box = tuple(int(v) for v in argv[4:8])
    if mode == "dark":
        dark_kept(argv[2], argv[3], box)
        return
    diff = changed(argv[2], argv[3], box)
    area = (box[2] - box[0]) * (box[3] - box[1])
    if mode == "shown":
        if len(diff) < area * 0.02:
            fail("the frame barely changed after the menu item: %d of %d pixels" % (len(diff), area))
        # The keyboard's place: where the changed pixels became the white keys' bright grey (the
        # page behind stays darker, the grid's lines are black). Seen level from above, clear of
        # the page's cells as the keyboard's own presets show it, the keys' tops are lit a little
        # less than seen slanting: above 170.
        keys = [d for d in diff if min(d[2]) > 170 and max(d[2]) - min(d[2]) < 16]
        if len(keys) < area * 0.005:
            fail("no white keys appeared in the frame (%d bright pixels changed)" % len(keys))
        xs = [d[0] for d in keys]
        ys = [d[1] for d in keys]
        print("%d %d %d %d %d" % (min(xs), min(ys), max(xs), max(ys), len(diff)))
        return
    if mode == "lit":
        inst = tuple(int(v) for v in argv[8:12])
        if len(diff) < 30:
            fail("playing the key changed only %d pixels of the frame" % len(diff))
        slack = 24
        outside = [d for d in diff if not (inst[0] - slack <= d[0] <= inst[2] + slack and
                                           inst[1] - slack <= d[1] <= inst[3] + slack)]
        blue = [d for d in diff if d[2][2] > d[2][0] + 30 and d[2][2] > d[2][1] + 20]
        summary = "%d pixels changed, %d outside the instrument, %d blue-violet" % (len(diff), len(outside), len(blue))
        if outside:
            fail(summary + " (first outside at %d,%d)" % outside[0][:2])
        keyboard_area = (inst[2] - inst[0] + 1) * (inst[3] - inst[1] + 1)
        if len(diff) > keyboard_area * 0.2:
            fail(summary + ": more than one key's worth of the keyboard (%d pixels)" % keyboard_area)
        if len(blue) < 0.6 * len(diff):
            fail(summary + ": not mostly blue-violet")
        print(summary)
        return
    fail("unknown mode " + mode)


if __name__ == "__main__":
    main(sys.argv)
