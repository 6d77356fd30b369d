# Reads a screenshot (binary PPM) of the view showing the lesson FrameMeshes.lesson: a flat green
# page with two picture cells filled by a Radial Gradient from white at the centre to black, a
# Rectangle cell at the left and a Round Rectangle cell at the right, both over the frame's upper
# band (0.6 to 0.9 of its height). Finds the frame inside its rim (51, 51, 51), each cell's box by
# walking out from its centre over its greys, and checks that the centre is near white, that
# the pixels near the box's edges are darker, and that the box's very corner is the page's green in
# the Round Rectangle and the cell's own fill in the Rectangle. Exits 1 with "Failure:".
import sys

from ppm import read_ppm_pixels as read_ppm

RIM = (51, 51, 51)


def fail(text):
    print("Failure: " + text)
    sys.exit(1)


def inner_span(values):
    """The indexes just inside the first and the last run of rim pixels."""
    rims = [i for i, v in enumerate(values) if v == RIM]
    if not rims:
        return None
    lo = rims[0]
    while lo + 1 < len(values) and values[lo + 1] == RIM:
        lo += 1
    hi = rims[-1]
    while hi - 1 >= 0 and values[hi - 1] == RIM:
        hi -= 1
    return (lo + 1, hi - 1) if hi - 1 > lo + 1 else None


def is_page(c):
    return c[1] > c[0] + 40 and c[1] > c[2] + 40


def is_fill(c):
    # The cells' gradient runs through greys from white to black.
    return max(c) - min(c) < 12


def brightness(c):
    return sum(c) / 3.0


def main():
    width, height, px = read_ppm(sys.argv[1])
    cx, cy = width // 2, height // 2
    xs = inner_span([px(x, cy) for x in range(width)])
    ys = inner_span([px(cx, y) for y in range(height)])
    if not xs or not ys:
        fail("no frame inside a rim")
    (left, right), (top, bottom) = xs, ys
    fw, fh = right - left + 1, bottom - top + 1
    if fw < 200 or fh < 150:
        fail("the frame is too small: %dx%d" % (fw, fh))
    if not is_page(px(left + fw // 2, top + 5)):
        fail("the page is not the lesson's green at the frame's top: %s" % (px(left + fw // 2, top + 5),))
    readings = []
    for name, t0, t1, round_corner in (("Rectangle", 0.03, 0.33, False), ("Round Rectangle", 0.67, 0.97, True)):
        x = left + int(fw * (t0 + t1) / 2)
        y = bottom - int(fh * 0.75)
        centre = px(x, y)
        if is_page(centre):
            fail("the %s cell shows no fill at its centre (%d, %d)" % (name, x, y))
        x0, x1, y0, y1 = x, x, y, y
        while x0 > left and is_fill(px(x0 - 1, y)):
            x0 -= 1
        while x1 < right and is_fill(px(x1 + 1, y)):
            x1 += 1
        while y0 > top and is_fill(px(x, y0 - 1)):
            y0 -= 1
        while y1 < bottom and is_fill(px(x, y1 + 1)):
            y1 += 1
        if x1 - x0 < 40 or y1 - y0 < 20:
            fail("the %s cell's box is too small: %d..%d x %d..%d" % (name, x0, x1, y0, y1))
        near_edge = px(x0 + 2, y)
        corner = px(x0, y0)
        reading = "%s box %d..%d x %d..%d: centre %s, near the left edge %s, corner %s" % (
            name, x0, x1, y0, y1, centre, near_edge, corner)
        readings.append(reading)
        if min(centre) < 200:
            fail("the %s cell's centre is not near white: %s" % (name, reading))
        if brightness(near_edge) > brightness(centre) - 40:
            fail("the %s cell does not darken toward its edge: %s" % (name, reading))
        if round_corner and not is_page(corner):
            fail("the %s cell's very corner is not the page's green: %s" % (name, reading))
        if not round_corner and is_page(corner):
            fail("the %s cell's corner is not its fill: %s" % (name, reading))
    print("; ".join(readings))


main()
