#!/usr/bin/env python3
"""Reads a screenshot (binary PPM) of the program's window with the Instrument box shown. The box
lies at the view's centre, 764 x 162 (the view is the window below the menu bar), the dashboard
along its left 238 pixels, the instrument right of its two buttons (40 pixels) from there.

  keys SHOT            finds the keyboard's row of white key fronts: 8 octaves make 56 white keys,
                       7 an octave; prints "X Y" of the white key 28 (the fifth octave's C, MIDI
                       note 48), where the script clicks.
  lit SHOT X Y         the key at (X, Y) is lit: its front is the highlight's blue, between the
                       light's bottom (0.11, 0.37, 0.80) and top (0.37, 0.61, 0.99) colours, and the
                       white keys beside it stay white.
  unlit SHOT X Y       the key at (X, Y) is white again.
  dot SHOT             prints "X Y" of the caption's menu dot: 12 pixels inside the box's right edge,
                       in the middle of the caption's 20 rows at its top.
  frets SHOT           the guitar (or bass) neck where the keys were: single inlays at frets 3, 5, 7, 9, 15,
                       17, 19, 21 along its middle, two at fret 12 above and below it, between the
                       fourth and fifth single ones, spaced as equal temperament puts the frets
                       (each fret 2^(1/12) closer to the next than to the last).

Prints a summary, or "Failure: ..." with status 1."""
import sys

from ppm import read_ppm_pixels

BOX_W, BOX_H, DASHBOARD, BUTTONS = 764, 162, 238, 40
LIGHT_BOTTOM, LIGHT_TOP = (28, 94, 204), (94, 156, 252)


def box(width, height, px):
    """The Instrument box's columns and rows in the screenshot: the view starts below the menu bar
    (the first dark row of the switch bar's column)."""
    top = 0
    while top < height and min(px(5, top)) > 100:
        top += 1
    view_h = height - top
    left = width // 2 - BOX_W // 2
    bottom = top + view_h // 2 + BOX_H // 2
    return left, left + BOX_W, bottom - BOX_H, bottom


def white(p):
    return min(p) >= 225


def white_runs(px, y, x0, x1):
    runs, x = [], x0
    while x < x1:
        if not white(px(x, y)):
            x += 1
            continue
        start = x
        while x < x1 and white(px(x, y)):
            x += 1
        if 4 <= x - start <= 16:
            runs.append((start, x - 1))
    return runs


def keys(width, height, px):
    left, right, top, bottom = box(width, height, px)
    x0 = left + DASHBOARD + BUTTONS
    rows = [(y, white_runs(px, y, x0, right)) for y in range(bottom - 60, bottom)]
    full = [(y, runs) for y, runs in rows if len(runs) == 56]
    if not full:
        return "Failure: no row of 56 white keys in the Instrument box (x %d to %d, rows %d to %d): at most %d" % (
            x0, right, bottom - 60, bottom, max(len(runs) for _, runs in rows))
    # The middle of the band of white fronts.
    y, runs = full[len(full) // 2]
    a, b = runs[28]
    return "%d %d" % ((a + b) // 2, y)


def lit(width, height, px, x, y):
    p = px(x, y)
    t = (p[2] - LIGHT_BOTTOM[2]) / float(LIGHT_TOP[2] - LIGHT_BOTTOM[2])
    expect = [LIGHT_BOTTOM[c] + t * (LIGHT_TOP[c] - LIGHT_BOTTOM[c]) for c in range(3)]
    if not -0.1 <= t <= 1.1 or any(abs(p[c] - expect[c]) > 14 for c in range(2)):
        return "Failure: the pressed key at (%d, %d) is %s, not the highlight's blue" % (x, y, p)
    # The white keys two keys away on either side (a black key may lie next to it).
    runs = white_runs(px, y, x - 40, x + 40)
    if len(runs) < 4:
        return "Failure: the keys beside the pressed one at (%d, %d) are not white (%d white fronts)" % (x, y, len(runs))
    return "the pressed key at (%d, %d) is lit %s, its neighbours white" % (x, y, p)


def unlit(width, height, px, x, y):
    p = px(x, y)
    if not white(p):
        return "Failure: the released key at (%d, %d) is %s, not white" % (x, y, p)
    return "the released key at (%d, %d) is white again" % (x, y)


def blobs(px, x0, x1, y0, y1):
    """Centres of the groups of coloured (not grey) pixels: the inlays."""
    seen, found = set(), []
    for y in range(y0, y1):
        for x in range(x0, x1):
            p = px(x, y)
            if (x, y) in seen or max(p) - min(p) < 40:
                continue
            stack, pts = [(x, y)], []
            seen.add((x, y))
            while stack:
                a, b = stack.pop()
                pts.append((a, b))
                for c, d in ((a + 1, b), (a - 1, b), (a, b + 1), (a, b - 1)):
                    if x0 <= c < x1 and y0 <= d < y1 and (c, d) not in seen:
                        q = px(c, d)
                        if max(q) - min(q) >= 40:
                            seen.add((c, d))
                            stack.append((c, d))
            if len(pts) >= 6:
                found.append(pts)
    # A string drawn across an inlay cuts it in two: parts that touch across a line are one.
    def bounds(pts):
        return min(a for a, _ in pts), max(a for a, _ in pts), min(b for _, b in pts), max(b for _, b in pts)

    merged = []
    for pts in found:
        ax0, ax1, ay0, ay1 = bounds(pts)
        for group in merged:
            bx0, bx1, by0, by1 = bounds(group)
            if ax0 <= bx1 and bx0 <= ax1 and ay0 <= by1 + 3 and by0 <= ay1 + 3:
                group.extend(pts)
                break
        else:
            merged.append(list(pts))
    return [(sum(a for a, _ in g) / len(g), sum(b for _, b in g) / len(g)) for g in merged]


def mid(f):
    """Where the middle of fret f lies, as a fraction of the nut-to-fret-24 length less a constant:
    fret k's line at 1 - 2^(-k/12)."""
    line = lambda k: 1 - 2 ** (-k / 12.0)
    return (line(f - 1) + line(f)) / 2


def frets(width, height, px):
    left, right, top, bottom = box(width, height, px)
    found = blobs(px, left + DASHBOARD + BUTTONS, right, top + 24, bottom)
    if len(found) != 10:
        return "Failure: %d inlays on the neck, not 10: %s" % (len(found), [(round(x), round(y)) for x, y in found])
    ys = sorted(y for _, y in found)
    centre = ys[len(ys) // 2]
    singles = sorted(x for x, y in found if abs(y - centre) <= 1.5)
    doubles = sorted((x, y) for x, y in found if abs(y - centre) > 1.5)
    if len(singles) != 8 or len(doubles) != 2:
        return "Failure: %d single inlays and %d off the middle (not 8 and 2)" % (len(singles), len(doubles))
    (xa, ya), (xb, yb) = doubles
    if abs(xa - xb) > 1.5 or abs((ya + yb) / 2 - centre) > 2 or abs(ya - yb) < 10:
        return "Failure: the fret 12 inlays at %s do not sit one above the other about the middle" % doubles
    x12 = (xa + xb) / 2
    if not singles[3] < x12 < singles[4]:
        return "Failure: the double inlay at x %.1f is not between frets 9 and 15 (%s)" % (x12, singles)
    # Equal temperament: the inlays' spacing in ratios, free of the neck's place and length.
    frets_single = [3, 5, 7, 9, 15, 17, 19, 21]
    span = singles[-1] - singles[0]
    for f, x in list(zip(frets_single, singles)) + [(12, x12)]:
        expect = singles[0] + span * (mid(f) - mid(3)) / (mid(21) - mid(3))
        if abs(x - expect) > 2.0:
            return "Failure: the inlay of fret %d at x %.1f, equal temperament puts it at %.1f" % (f, x, expect)
    return "inlays at frets 3 (x %.0f) ... 21 (x %.0f) along the middle (y %.0f), two at fret 12 (x %.0f)" % (
        singles[0], singles[-1], centre, x12)


def main():
    mode, path = sys.argv[1], sys.argv[2]
    width, height, px = read_ppm_pixels(path)
    if mode == "keys":
        out = keys(width, height, px)
    elif mode == "dot":
        left, right, top, bottom = box(width, height, px)
        out = "%d %d" % (right - 12, top + 10)
    elif mode in ("lit", "unlit"):
        out = (lit if mode == "lit" else unlit)(width, height, px, int(sys.argv[3]), int(sys.argv[4]))
    else:
        out = frets(width, height, px)
    print(out)
    return 1 if out.startswith("Failure") else 0


if __name__ == "__main__":
    sys.exit(main())
