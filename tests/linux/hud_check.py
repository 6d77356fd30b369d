#!/usr/bin/env python3
"""Reads the screenshots of hud_preview_test.sh.

  hud_check.py callout A.ppm B.ppm
      The region that changed when the typed keys' target was switched is the computer-keyboard
      HUD's callout: about 590 x 240 pixels, drawn over the view in one of the two shots. Prints its
      box "x0 y0 x1 y1" (top left origin), which shot shows it ("A" or "B": the one with more light
      caption pixels inside the box) and that number of pixels.
  hud_check.py changed A.ppm B.ppm X0 Y0 X1 Y1
      The key area inside the box differs between the two shots (the captions followed the
      instrument). Prints the number of differing pixels.
  hud_check.py row A.ppm B.ppm X0 Y0 X1 Y1
      A list row appeared in the box: its pixels changed and light text shows there. Prints the
      numbers of changed and of light pixels.
A failure prints "Failure: ..." and exits 1.
"""
import sys

from ppm import read_ppm


def fail(message):
    print("Failure: " + message)
    sys.exit(1)


def changed_box(a, b):
    (w, h, pa), (w2, h2, pb) = a, b
    if (w, h) != (w2, h2):
        fail("the shots differ in size")
    # Columns and rows where a good share of pixels changed: stray changes elsewhere (a caret,
    # a status line) stay below the share.
    cols = [0] * w
    rows = [0] * h
    for y in range(h):
        for x in range(w):
            i = 3 * (y * w + x)
            if abs(pa[i] - pb[i]) + abs(pa[i + 1] - pb[i + 1]) + abs(pa[i + 2] - pb[i + 2]) > 30:
                cols[x] += 1
                rows[y] += 1
    xs = [x for x in range(w) if cols[x] > 40]
    ys = [y for y in range(h) if rows[y] > 120]
    if not xs or not ys:
        fail("nothing changed on screen")
    return xs[0], ys[0], xs[-1], ys[-1]


def light_pixels(img, box):
    w, h, p = img
    x0, y0, x1, y1 = box
    n = 0
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            i = 3 * (y * w + x)
            if p[i] > 200 and p[i + 1] > 200 and p[i + 2] > 200:
                n += 1
    return n


def main():
    if len(sys.argv) >= 4 and sys.argv[1] == "callout":
        before, after = read_ppm(sys.argv[2]), read_ppm(sys.argv[3])
        box = changed_box(before, after)
        x0, y0, x1, y1 = box
        cw, ch = x1 - x0 + 1, y1 - y0 + 1
        if not (540 <= cw <= 640 and 200 <= ch <= 280):
            fail("the changed region is %d x %d, not the callout's 590 x 240 at %s" % (cw, ch, box))
        na, nb = light_pixels(before, box), light_pixels(after, box)
        n, which = (na, "A") if na > nb else (nb, "B")
        if n < 200:
            fail("only %d light caption pixels in the callout %s" % (n, box))
        print("%d %d %d %d %s %d" % (x0, y0, x1, y1, which, n))
        return
    if len(sys.argv) == 8 and sys.argv[1] == "changed":
        (w, h, pa), (_, _, pb) = read_ppm(sys.argv[2]), read_ppm(sys.argv[3])
        x0, y0, x1, y1 = (int(v) for v in sys.argv[4:8])
        n = 0
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                i = 3 * (y * w + x)
                if abs(pa[i] - pb[i]) + abs(pa[i + 1] - pb[i + 1]) + abs(pa[i + 2] - pb[i + 2]) > 30:
                    n += 1
        if n < 300:
            fail("the HUD's keys did not change (%d pixels)" % n)
        print(n)
        return
    if len(sys.argv) == 8 and sys.argv[1] == "row":
        # A new list row: the region changed, and the after shot holds the row's light text there.
        (w, h, pa), (_, _, pb) = read_ppm(sys.argv[2]), read_ppm(sys.argv[3])
        x0, y0, x1, y1 = (int(v) for v in sys.argv[4:8])
        n = sum(1 for y in range(y0, y1 + 1) for x in range(x0, x1 + 1)
                if sum(abs(pa[3 * (y * w + x) + k] - pb[3 * (y * w + x) + k]) for k in range(3)) > 30)
        light = sum(1 for y in range(y0, y1 + 1) for x in range(x0, x1 + 1)
                    if min(pb[3 * (y * w + x) + k] for k in range(3)) > 200)
        if n < 300:
            fail("no row appeared (%d pixels changed)" % n)
        if light < 20:
            fail("the new row shows no text (%d light pixels)" % light)
        print("%d %d" % (n, light))
        return
    fail("usage: hud_check.py callout BEFORE AFTER | changed A B X0 Y0 X1 Y1 | row A B X0 Y0 X1 Y1")


main()
