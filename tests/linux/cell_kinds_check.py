#!/usr/bin/env python3
"""Reads a screenshot (binary PPM) of the program's window. "title": the title cell's text, drawn
in light grey (0.9), shows as near-white grey pixels in the middle of the page. "cells": the key
table's header band is the Major role's light blue at alpha 0.75 over the grey page (green 0.09
above red, blue 0.09 above green, whatever the grey below), the chord row under it is white at
0.75, dark lines part the band from the row and the seven chords from each other; the pointer is
a red arrow pointing down (Create > Cell > "Pointer" makes the arrow, the object panel's "Pointer
Circling" the ring): as high as wide, its rows narrowing from its top to its tip. "shape KIND
BEFORE": the shape Create > Cell made (KIND "rectangle" or "ellipse", nothing selected in either
shot) is the largest block of pixels that changed from the screenshot BEFORE, a new cell's box at
least 60 pixels each way: a rectangle fills its bounding box, a disc about pi/4 of it (a new
rectangle once drew nothing at all). "header": the intervals table's header band, the Border role's
violet at alpha 0.75, holds its text's dark ink whole: a row of the band's violet is left under the
ink's lowest row, where the letters' feet once met the line under the band and were cut. Prints a
summary, or "Failure: ..." with status 1."""
import sys

from notation_page_check import read_ppm


def main():
    mode, path = sys.argv[1], sys.argv[2]
    width, height, pixels = read_ppm(path)

    def px(x, y):
        i = 3 * (y * width + x)
        return pixels[i], pixels[i + 1], pixels[i + 2]

    def grey(p, low):
        return min(p) >= low and max(p) - min(p) <= 4

    if mode == "shape":
        return shape(sys.argv[3], read_ppm(sys.argv[4]), (width, height, pixels))
    if mode == "header":
        return header(width, height, px)

    if mode == "title":
        xs, ys = range(width * 3 // 10, width * 7 // 10), range(height // 4, height * 6 // 10)
        lit = [(x, y) for y in ys for x in xs if grey(px(x, y), 215)]
        if len(lit) < 300:
            print("Failure: only %d light text pixels in the middle of the page: no title" % len(lit))
            return 1
        x0, x1 = min(x for x, _ in lit), max(x for x, _ in lit)
        y0, y1 = min(y for _, y in lit), max(y for _, y in lit)
        print("the title's text: %d light pixels over %dx%d at (%d, %d)" % (len(lit), x1 - x0 + 1, y1 - y0 + 1, x0, y0))
        return 0

    def light_blue(p):
        r, g, b = p
        return r >= 110 and 12 <= g - r <= 35 and 12 <= b - g <= 35

    # The header band: the row with the longest light blue extent.
    best, band_y, band_x = 0, -1, []
    for y in range(height):
        xs = [x for x in range(width) if light_blue(px(x, y))]
        if len(xs) > best:
            best, band_y, band_x = len(xs), y, xs
    if best < 200:
        print("Failure: no light blue header band (its longest row holds %d pixels)" % best)
        return 1
    x0, x1 = min(band_x), max(band_x)
    # Down the middle of the first column: the band, a dark line, then the white chord row.
    xm = x0 + (x1 - x0) // 14
    y, line_y = band_y, -1
    while y < height - 1 and light_blue(px(xm, y)):
        y += 1
    for dy in range(0, 6):
        if max(px(xm, y + dy)) <= 90:
            line_y = y + dy
            break
    if line_y < 0:
        print("Failure: no dark line under the header band at (%d, %d): %s" % (xm, y, px(xm, y)))
        return 1
    y = line_y
    while y < height - 1 and max(px(xm, y)) <= 90:
        y += 1
    row_y = y + 8
    whites = sum(1 for x in range(x0, x1 + 1) if grey(px(x, row_y), 185))
    if whites < (x1 - x0) // 2:
        print("Failure: the row under the band at y %d is not white (%d of %d pixels)" % (row_y, whites, x1 - x0))
        return 1
    # The chords' separators, a seventh of the band apart; the pointer, drawn after the table, may
    # cover some of them.
    def red_px(p):
        return p[0] >= 150 and p[1] <= 70 and p[2] <= 70

    runs, covered = 0, 0
    for k in range(1, 7):
        xk = x0 + k * (x1 - x0 + 1) // 7
        near = [px(x, row_y) for x in range(xk - 3, xk + 4)]
        if any(max(p) <= 90 for p in near):
            runs += 1
        elif any(red_px(p) for p in near):
            covered += 1
        else:
            print("Failure: no dark line between chords %d and %d at (%d, %d)" % (k, k + 1, xk, row_y))
            return 1
    if runs < 3:
        print("Failure: only %d dark lines between the chords (%d under the pointer)" % (runs, covered))
        return 1
    # Above or over the table, across its width (a new pointer is placed clear of the title and
    # the table where they cover its proposed box): the scene behind the page has a red axis of
    # its own, left of the table.
    red = [(x, y) for y in range(0, min(height, band_y + 150)) for x in range(x0, x1 + 1)
           if red_px(px(x, y))]
    if len(red) < 150:
        print("Failure: only %d red pixels: no pointer" % len(red))
        return 1
    rx0, rx1 = min(x for x, _ in red), max(x for x, _ in red)
    ry0, ry1 = min(y for _, y in red), max(y for _, y in red)
    rw, rh = rx1 - rx0 + 1, ry1 - ry0 + 1

    # The width of the red in a band of rows; the selection's handle in the middle is left out by
    # measuring near the top and near the tip.
    def width(y0, y1):
        xs = [x for x, y in red if y0 <= y <= y1]
        return max(xs) - min(xs) + 1 if xs else 0
    top, tip = width(ry0, ry0 + rh // 5), width(ry1 - rh // 5, ry1)
    if abs(rw - rh) > 0.25 * max(rw, rh) or tip * 2 > top:
        print("Failure: the red pixels (%dx%d at %d, %d; %d wide at the top, %d at the foot) are no arrow pointing "
              "down" % (rw, rh, rx0, ry0, top, tip))
        return 1
    print("the key table's band %d pixels wide at y %d over a white chord row parted by %d lines (%d under the "
          "pointer); a red arrow %dx%d, %d wide at the top and %d at its tip" % (x1 - x0 + 1, band_y, runs, covered, rw,
                                                                              rh, top, tip))
    return 0


def header(width, height, px):
    def violet(p):
        return p[2] - p[0] > 25 and p[2] - p[1] > 40
    # The band: the rows holding a long run of violet, the run's columns.
    rows = {}
    for y in range(height):
        run = 0
        for x in range(width):
            run = run + 1 if violet(px(x, y)) else 0
            if run >= 60:
                rows[y] = (x - run + 1, x)
    if not rows:
        return fail("no violet header band of the intervals table")
    y0 = min(rows)
    y1 = y0
    while y1 + 1 in rows:
        y1 += 1
    x0, x1 = rows[y0][0], rows[y0][1]
    for y in range(y0, y1 + 1):
        x1 = max(x1, rows[y][1])
    ink = [(x, y) for y in range(y0, y1 + 1) for x in range(x0, x1 + 1) if max(px(x, y)) < 120]
    if len(ink) < 20:
        return fail("only %d dark pixels of text in the header band at rows %d..%d" % (len(ink), y0, y1))
    low = max(y for _, y in ink)
    if low >= y1:
        return fail("the header's text reaches the band's last row %d (band rows %d..%d): its letters are cut" % (
            low, y0, y1))
    print("the intervals table's header text: %d dark pixels in rows %d..%d of its band's %d..%d" % (
        len(ink), min(y for _, y in ink), low, y0, y1))
    return 0


def fail(text):
    print("Failure: " + text)
    return 1


def shape(kind, before, after):
    """The largest 4-connected block of changed pixels: its bounding box and how much of it is filled."""
    width, height, a = after
    if before[:2] != (width, height):
        print("Failure: the window changed its size between the shots")
        return 1
    b = before[2]
    changed = set()
    for y in range(height):
        row = 3 * y * width
        if a[row:row + 3 * width] == b[row:row + 3 * width]:
            continue
        for x in range(width):
            i = row + 3 * x
            if max(abs(a[i + k] - b[i + k]) for k in range(3)) > 8:
                changed.add((x, y))
    best = []
    while changed:
        stack, block = [changed.pop()], []
        while stack:
            x, y = stack.pop()
            block.append((x, y))
            for n in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                if n in changed:
                    changed.remove(n)
                    stack.append(n)
        if len(block) > len(best):
            best = block
    if not best:
        print("Failure: the %s changed no pixel" % kind)
        return 1
    x0, x1 = min(x for x, _ in best), max(x for x, _ in best)
    y0, y1 = min(y for _, y in best), max(y for _, y in best)
    w, h = x1 - x0 + 1, y1 - y0 + 1
    fill = len(best) / float(w * h)
    low, high = (0.93, 1.0) if kind == "rectangle" else (0.70, 0.86)
    if w < 60 or h < 60 or not low <= fill <= high:
        print("Failure: the %s's block of changed pixels is %dx%d at (%d, %d), %.2f of it filled (wanted at least "
              "60x60, %.2f to %.2f)" % (kind, w, h, x0, y0, fill, low, high))
        return 1
    print("a %s %dx%d at (%d, %d), %.2f of its box filled" % (kind, w, h, x0, y0, fill))
    return 0


if __name__ == "__main__":
    sys.exit(main())
