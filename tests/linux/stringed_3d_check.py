#!/usr/bin/env python3
"""Reads the screenshots of stringed_3d_test.sh (the frame and pixel comparisons of
instrument_3d_check.py).

frame SHOT: prints the slide's 3D frame as "x0 y0 x1 y1".
shown EMPTY SHOWN x0 y0 x1 y1: the frame's pixels differ from the empty slide's over a good part
of the frame (the instrument appeared); prints the changed pixels' box and their count.
lit BEFORE AFTER x0 y0 x1 y1 gx0 gy0 gx1 gy1: a played note changed a few pixels, all inside the
instrument's box, mostly blue-violet (a dot note in the note materials); prints a summary.
differ A B x0 y0 x1 y1: the two instruments' frames differ over a good part of the frame.
upright SHOT x0 y0 x1 y1: the guitar's body (its warm wood: red over green over blue, red above
160, blue below 140) lies whole in the frame's lower half, clear of its edges, under the neck.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from instrument_3d_check import changed, find_frame  # noqa: E402


def fail(text):
    print("Failure: " + text)
    sys.exit(1)


def main(argv):
    mode = argv[1]
    if mode == "frame":
        print("%d %d %d %d" % find_frame(argv[2]))
        return
    if mode == "upright":
        from ppm import read_ppm_pixels
        _, _, px = read_ppm_pixels(argv[2])
        x0, y0, x1, y1 = (int(v) for v in argv[3:7])
        body = [(x, y) for y in range(y0, y1 + 1, 2) for x in range(x0, x1 + 1, 2)
                if (lambda p: p[0] > 160 and p[0] > p[1] + 15 and p[1] > p[2] + 15 and p[2] < 140)(px(x, y))]
        if len(body) < 200:
            fail("no guitar body in the frame (%d wood pixels)" % len(body))
        xs = [b[0] for b in body]
        ys = [b[1] for b in body]
        box = (min(xs), min(ys), max(xs), max(ys))
        summary = "body at (%d,%d)-(%d,%d), %d pixels" % (box + (len(body),))
        if box[0] <= x0 + 2 or box[2] >= x1 - 2 or box[3] >= y1 - 2:
            fail(summary + ": cut off at the frame's edge")
        if (box[1] + box[3]) / 2 < (y0 + y1) / 2:
            fail(summary + ": the body is in the frame's upper half, the guitar upside down")
        print(summary)
        return
    box = tuple(int(v) for v in argv[4:8])
    diff = changed(argv[2], argv[3], box)
    area = (box[2] - box[0]) * (box[3] - box[1])
    if mode in ("shown", "differ"):
        if len(diff) < area * 0.02:
            fail("the frame barely changed: %d of %d pixels" % (len(diff), area))
        xs = [d[0] for d in diff]
        ys = [d[1] for d in diff]
        print("%d %d %d %d %d" % (min(xs), min(ys), max(xs), max(ys), len(diff)))
        return
    if mode == "lit":
        inst = tuple(int(v) for v in argv[8:12])
        if len(diff) < 4:
            fail("playing the note changed only %d pixels of the frame" % len(diff))
        outside = [d for d in diff if not (inst[0] <= d[0] <= inst[2] and inst[1] <= d[1] <= inst[3])]
        blue = [d for d in diff if d[2][2] > d[2][0] + 30 and d[2][2] > d[2][1] + 20]
        summary = "%d pixels changed, %d outside the instrument, %d blue-violet" % (len(diff), len(outside), len(blue))
        if outside:
            fail(summary + " (first outside at %d,%d)" % outside[0][:2])
        if len(diff) > area * 0.02:
            fail(summary + ": more than a dot's worth of the frame")
        if len(blue) < 0.6 * len(diff):
            fail(summary + ": not mostly blue-violet")
        print(summary)
        return
    fail("unknown mode " + mode)


if __name__ == "__main__":
    main(sys.argv)
