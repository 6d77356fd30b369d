#!/usr/bin/env python3
"""Finds a material's preview square in a screenshot of the node view (a binary PPM): the pixels of
the preview's grey (64, 64, 64) gathered into one square, and inside it the lit sphere, pixels whose
red clearly outweighs green and blue. Prints what it found; exits 1 when there is no such square,
or when the square is black (a material without a picture)."""
import sys


def read_ppm(path):
    """The width, height and RGB bytes of a binary PPM (P6, depth 8), comments allowed."""
    with open(path, "rb") as f:
        data = f.read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P6" or int(fields[3]) != 255:
        sys.exit("not a binary PPM of depth 8")
    return int(fields[1]), int(fields[2]), data[pos + 1:]


width, height, pixels = read_ppm(sys.argv[1])


def rgb(x, y):
    k = 3 * (y * width + x)
    return pixels[k], pixels[k + 1], pixels[k + 2]


grey = [(x, y) for y in range(height) for x in range(width) if all(abs(c - 64) <= 1 for c in rgb(x, y))]
if len(grey) < 200:
    sys.exit(f"only {len(grey)} pixels of the preview's grey")
xs, ys = sorted(p[0] for p in grey), sorted(p[1] for p in grey)
# The square: the middle of the grey pixels, where most of them lie.
x0, x1 = xs[len(xs) // 20], xs[-len(xs) // 20 - 1]
y0, y1 = ys[len(ys) // 20], ys[-len(ys) // 20 - 1]
red = sum(1 for y in range(y0, y1 + 1) for x in range(x0, x1 + 1)
          if (lambda r, g, b: r > 90 and r > 2 * g and r > 2 * b)(*rgb(x, y)))
black = sum(1 for y in range(y0, y1 + 1) for x in range(x0, x1 + 1) if max(rgb(x, y)) < 8)
area = (x1 - x0 + 1) * (y1 - y0 + 1)
print(f"grey square {x0}..{x1} x {y0}..{y1}: {red} red sphere pixels, {black} black of {area}")
sys.exit(0 if red >= area // 10 and black < area // 4 else 1)
