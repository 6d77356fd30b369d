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
fitted SHOT x y w h: the page (at x, y, w by h) shows a guitar or bass standing as the stringed
templates' presets and the fitted pose stand it, neck up: its pixels (warm: red above blue by 40
and at least green, the wood, paint and neck; not the page's greys, grid, cells or blue axis) fill
a box, of the rows and columns holding 3 or more of them in one run (run), clear of the page's edges by 2 pixels, at
least 55% of its height, its centre within a sixth of the page's width and height of the page's,
1.8 times as tall as wide or more, and most of them (the body) in its lower half; prints the box.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from instrument_3d_check import changed, find_frame  # noqa: E402


def fail(text):
    print("Failure: " + text)
    sys.exit(1)


def run(counts, gap):
    """The indexes of 3 or more pixels in the run of them (gaps of up to gap allowed: a cell over
    the neck) holding the most pixels: a sign of the page's cells apart from it is not the
    instrument."""
    best, cur, last = [], [], None
    for k, n in enumerate(counts):
        if n < 3:
            continue
        if last is not None and k - last > gap:
            cur = []
        cur.append(k)
        last = k
        if sum(counts[i] for i in cur) > sum(counts[i] for i in best):
            best = list(cur)
    return best


def fitted(path, x, y, w, h):
    from ppm import read_ppm
    width, _, data = read_ppm(path)
    rows, cols = [0] * h, [0] * w
    for j in range(h):
        base = 3 * ((y + j) * width + x)
        row = data[base:base + 3 * w]
        for i in range(w):
            r, g, b = row[3 * i], row[3 * i + 1], row[3 * i + 2]
            if r > b + 40 and r >= g:
                rows[j] += 1
                cols[i] += 1
    ys = run(rows, h // 20)
    xs = run(cols, w // 20)
    if not ys or not xs or len(ys) < h // 4:
        fail("no instrument in the page (%d rows of its pixels)" % len(ys))
    x0, x1, y0, y1 = xs[0], xs[-1], ys[0], ys[-1]
    bw, bh = x1 - x0 + 1, y1 - y0 + 1
    upper = sum(rows[y0:y0 + bh // 2])
    lower = sum(rows[y0 + bh // 2:y1 + 1])
    summary = "at (%d,%d)-(%d,%d) of the page's %dx%d, %d pixels above its middle, %d below" % (
        x + x0, y + y0, x + x1, y + y1, w, h, upper, lower)
    if x0 < 2 or y0 < 2 or x1 > w - 3 or y1 > h - 3:
        fail(summary + ": cut by the page's edge")
    if bh < 0.55 * h:
        fail(summary + ": small in the page")
    if abs((x0 + x1) / 2 - w / 2) > w / 6 or abs((y0 + y1) / 2 - h / 2) > h / 6:
        fail(summary + ": off the page's middle")
    if bh < 1.8 * bw:
        fail(summary + ": not standing, %.2f times as tall as wide" % (bh / bw))
    if lower <= upper:
        fail(summary + ": the body is not below the neck, the instrument upside down")
    print(summary)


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
    if mode == "fitted":
        fitted(argv[2], *(int(v) for v in argv[3:7]))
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
