#!/usr/bin/env python3
"""Finds a material's preview square in a screenshot of the node view (a binary PPM): a square of
the preview's grey (64, 64, 64) and inside it the lit sphere, pixels whose red clearly outweighs
green and blue. Prints what it found; exits 1 when no square holds a red sphere, or when the square
is black (a material without a picture)."""
import sys

from ppm import read_ppm


width, height, pixels = read_ppm(sys.argv[1])


def rgb(x, y):
    k = 3 * (y * width + x)
    return pixels[k], pixels[k + 1], pixels[k + 2]


def is_grey(x, y):
    return all(abs(c - 64) <= 1 for c in rgb(x, y))


def check(x0, x1, y0, y1):
    """Whether the square holds a red sphere and no black: the red material's own picture."""
    area = (x1 - x0 + 1) * (y1 - y0 + 1)
    red = sum(1 for y in range(y0, y1 + 1) for x in range(x0, x1 + 1)
              if (lambda r, g, b: r > 90 and r > 2 * g and r > 2 * b)(*rgb(x, y)))
    black = sum(1 for y in range(y0, y1 + 1) for x in range(x0, x1 + 1) if max(rgb(x, y)) < 8)
    return (red >= area // 10 and black < area // 4, x0, x1, y0, y1, red, black, area)


def column_spans(x, ys):
    """The stretches of grey down the column x through the rows ys: each a square's full height, as
    the sphere keeps clear of the square's sides."""
    spans, seen = [], set()
    for y in ys:
        if y in seen:
            continue
        top = y
        while top > 0 and is_grey(x, top - 1):
            top -= 1
        bottom = y
        while bottom + 1 < height and is_grey(x, bottom + 1):
            bottom += 1
        seen.update(range(top, bottom + 1))
        if 40 <= bottom - top <= 300:
            spans.append((top, bottom))
    return spans


# A preview square's rows above and below its sphere are runs of the preview's grey, bounded on both
# sides by something else; the node view's background is a vertical gradient, so its one row of that
# grey runs the whole width and is left out by length. Squares of one column of nodes share their
# runs; the grey down a square's side tells them apart.
runs = {}
for y in range(height):
    x = 0
    while x < width:
        if not is_grey(x, y):
            x += 1
            continue
        start = x
        while x < width and is_grey(x, y):
            x += 1
        if 60 <= x - start <= 400 and start > 0 and x < width:
            runs.setdefault((start, x - 1), []).append(y)
squares = [check(x0, x1, y0, y1) for (x0, x1), rows in runs.items() if len(rows) >= 5
           for y0, y1 in column_spans(x0 + 1, rows)]
if not squares:
    sys.exit("no square of the preview's grey")
ok, x0, x1, y0, y1, red, black, area = ([q for q in squares if q[0]] or squares)[0]
print(f"grey square {x0}..{x1} x {y0}..{y1}: {red} red sphere pixels, {black} black of {area}"
      f" (of {len(squares)} squares)")
sys.exit(0 if ok else 1)
