#!/usr/bin/env python3
"""Reads screenshots (binary PPM) of a slide a score was added to. "title BEFORE AFTER FX FY FW FH":
the 3D frame's box (FX FY FW FH) shot before and after the score came in; the page is the rectangle
the frame's dark grey border (51, 51, 51) lines, and the title is what turned light between the
two shots: it must be there, and stand clear of the page's left and right edges (a title cut off at
an edge touches it). "chord SHOT TX TY TW TH": the Timeline's box; the first section block is the
first run of the section's blue at its top, and under that blue band, where a change's chord name
stands, no light ink may show. "lines SHOT FX FY FW X0 Y0 X1 Y1 N": the notation cell at X0 Y0 X1
Y1 (fractions of the page from its bottom left) on the page at FX FY FW (its height the 16:9
page's) draws at least N staff and tab lines, each a run of rows inked apart from its ground across most of the
cell. "counter SHOT BX BY BW BH FX FY FW FH": in the 3D Frame box (BX BY BW BH) under the
page's frame (FX FY FW FH), the light ink of the texts there (the play boxes' labels, the bar
counter) ends short of the box's right edge: a counter cut by the edge ran its ink to it. Prints a
summary, or "Failure: ..." with status 1."""
import sys
from collections import Counter

from ppm import read_ppm_pixels


def page_columns(w, px, fx, fy, fw, fh):
    """The page's left and right border columns: columns of the frame's box that are the border's
    grey over most of the box's middle half."""
    rows = range(fy + fh // 4, fy + 3 * fh // 4)
    cols = [x for x in range(fx, min(w, fx + fw)) if sum(1 for y in rows if px(x, y) == (51, 51, 51)) > 0.8 * len(rows)]
    return (min(cols), max(cols)) if cols else (None, None)


def check_title(before, after, fx, fy, fw, fh):
    w, h, a = read_ppm_pixels(before)
    _, _, b = read_ppm_pixels(after)
    left, right = page_columns(w, b, fx, fy, fw, fh)
    if left is None or right - left < fw // 2:
        print("Failure: no page border found in the 3D frame")
        return 1
    lit = [(x, y) for y in range(fy, min(h, fy + fh)) for x in range(left + 2, right - 1)
           if min(b(x, y)) > 180 and max(b(x, y)) - min(b(x, y)) < 40
           and sum(abs(p - q) for p, q in zip(a(x, y), b(x, y))) > 120]
    if len(lit) < 200:
        print("Failure: only %d pixels of a new title on the page" % len(lit))
        return 1
    x0, x1 = min(x for x, _ in lit), max(x for x, _ in lit)
    if x0 - left < 6 or right - x1 < 6:
        print("Failure: the title runs to the page's edge: its pixels span x %d to %d, the page %d to %d"
              % (x0, x1, left, right))
        return 1
    print("the title's %d pixels span x %d to %d inside the page's %d to %d" % (len(lit), x0, x1, left, right))
    return 0


def check_chord(shot, tx, ty, tw, th):
    w, h, px = read_ppm_pixels(shot)
    def blue(x, y):
        r, g, b = px(x, y)
        return b > 200 and r < 60 and g < 60
    # The first row holding a run of the blue at least 40 pixels long: the first block's top band
    # (the page's preview above has blue only in thin lines).
    top = x0 = x1 = None
    for y in range(ty, min(h, ty + th // 2)):
        x = tx
        while x < min(w, tx + tw) and top is None:
            if not blue(x, y):
                x += 1
                continue
            end = x
            while end + 1 < w and blue(end + 1, y):
                end += 1
            if end - x >= 40:
                top, x0, x1 = y, x, end
            x = end + 1
        if top is not None:
            break
    if top is None:
        print("Failure: no section block in the Timeline")
        return 1
    ink = [(x, y) for y in range(top + 12, top + 45) for x in range(x0 + 2, x1 - 1)
           if min(px(x, y)) > 200 and max(px(x, y)) - min(px(x, y)) < 40]
    if len(ink) > 5:
        print("Failure: %d light pixels of a chord name in bar 1's block (x %d to %d, under row %d)"
              % (len(ink), x0, x1, top))
        return 1
    print("bar 1's block (x %d to %d) names no chord" % (x0, x1))
    return 0


def check_lines(shot, fx, fy, fw, box, want):
    w, h, px = read_ppm_pixels(shot)
    fh = fw * 9 // 16
    x0, x1 = int(fx + box[0] * fw), int(fx + box[2] * fw)
    y0, y1 = int(fy + (1 - box[3]) * fh), int(fy + (1 - box[1]) * fh)
    # A line runs across most of the cell (its staves start after the clef's brace and end at the
    # last bar line) in an ink apart from the cell's ground, its commonest colour, dark on a light
    # plate or light on a dark one; note heads, stems and tab numbers ink only short runs of a row.
    ground = Counter(px(x, y) for y in range(y0, y1, 3) for x in range(x0, x1, 3)).most_common(1)[0][0]
    ink = lambda p: sum(abs(a - b) for a, b in zip(p, ground)) > 60
    # Staves kept at their height run past a box lower than they are, on the cell's plate grown
    # round them: the rows read are those of the plate (its ground in some of every row) through
    # the box's middle, up to a quarter of the page beyond the box. A line inks a row or two whole;
    # past the plate the page's rows are all "ink" on end.
    inked = {}
    def full(y):
        if y not in inked:
            inked[y] = sum(1 for x in range(x0, x1) if ink(px(x, y)))
        return inked[y] > 0.97 * (x1 - x0)
    def reach(y, step, end):
        run = 0
        while y + step != end and run <= 3:
            y += step
            run = run + 1 if full(y) else 0
        return y - step * run
    mid = (y0 + y1) // 2
    ya, yb = reach(mid, -1, max(fy, y0 - fh // 4) - 1), reach(mid, 1, min(fy + fh, y1 + fh // 4))
    dark = [(full(y) or inked[y] > 0.6 * (x1 - x0)) for y in range(ya, yb + 1)]
    lines = sum(1 for i, d in enumerate(dark) if d and (i == 0 or not dark[i - 1]))
    y0, y1 = ya, yb
    if lines < want:
        print("Failure: the notation cell at (%d, %d)-(%d, %d) draws %d staff and tab lines, not %d" % (x0, y0, x1, y1, lines, want))
        return 1
    print("%d staff and tab lines in the cell at (%d, %d)-(%d, %d)" % (lines, x0, y0, x1, y1))
    return 0


def check_counter(shot, bx, by, bw, bh, fx, fy, fw, fh):
    w, h, px = read_ppm_pixels(shot)
    ink = [x for y in range(fy + fh, min(h, by + bh)) for x in range(bx, min(w, bx + bw))
           if min(px(x, y)) > 120 and max(px(x, y)) - min(px(x, y)) < 30]
    if not ink:
        print("Failure: no text under the page's frame")
        return 1
    right = max(ink)
    if bx + bw - 1 - right < 4:
        print("Failure: the text under the frame runs to x %d, the box's edge at %d: the bar counter is cut" % (right, bx + bw - 1))
        return 1
    print("the texts under the frame end at x %d, %d pixels short of the box's edge" % (right, bx + bw - 1 - right))
    return 0


def main():
    args = sys.argv[1:]
    if args[0] == "counter":
        return check_counter(args[1], *map(int, args[2:10]))
    if args[0] == "lines":
        return check_lines(args[1], *map(int, args[2:5]), [float(v) for v in args[5:9]], int(args[9]))
    if args[0] == "title":
        return check_title(args[1], args[2], *map(int, args[3:7]))
    return check_chord(args[1], *map(int, args[2:6]))


if __name__ == "__main__":
    sys.exit(main())
