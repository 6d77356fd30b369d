#!/usr/bin/env python3
"""Reads screenshots (binary PPM) of a slide a score was added to. "title BEFORE AFTER FX FY FW FH":
the 3D frame's box (FX FY FW FH) shot before and after the score came in; the page is the rectangle
the frame's dark grey border (51, 51, 51) lines, and the title is what turned light between the
two shots: it must be there, and stand clear of the page's left and right edges (a title cut off at
an edge touches it). "chord SHOT TX TY TW TH": the Timeline's box; the first section block is the
first run of the section's blue at its top, and under that blue band, where a change's chord name
stands, no light ink may show. Prints a summary, or "Failure: ..." with status 1."""
import sys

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


def main():
    args = sys.argv[1:]
    if args[0] == "title":
        return check_title(args[1], args[2], *map(int, args[3:7]))
    return check_chord(args[1], *map(int, args[2:6]))


if __name__ == "__main__":
    sys.exit(main())
