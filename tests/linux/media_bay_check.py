"""The Slides box's media bay in a screenshot (binary PPM), for drop_test.sh: media_bay_check.py SHOT X0
prints shell assignments of what the column from X0 to the window's right edge shows.

- rows: the rows drawn, counted down the column through the media rows' preview cards (61 pixels
  right of the column's middle): each row is a run of 20 or more pixels off the bay's grey 0.13,
  the rows 8 pixels apart;
- row_N: the middle row of the Nth run (1 first), for clicks;
- slide_y: the middle row of the first run in the column's left margin, the target slide's
  selection bar, where its open/close arrow sits;
- shows_picture: 1 when some row under the first shows the picture of colour R G B (argv 3 to 5)
  given, else 0."""
import sys

from ppm import read_ppm_pixels


def runs(px, x, y0, y1):
    found, start = [], None
    for y in range(y0, y1):
        r, g, b = px(x, y)
        off = max(abs(r - 33), abs(g - 33), abs(b - 33)) > 12
        if off and start is None:
            start = y
        if not off and start is not None:
            if y - start >= 20:
                found.append((start, y - 1))
            start = None
    return found


def main():
    width, height, px = read_ppm_pixels(sys.argv[1])
    x0 = int(sys.argv[2])
    rgb = tuple(int(v) for v in sys.argv[3:6])
    mid = (x0 + width) // 2
    # Below the caption strip (its first 45 rows) down to the window's bottom.
    rows = runs(px, mid + 61, 45, height - 4)
    print("rows=%d" % len(rows))
    for i, (a, b) in enumerate(rows):
        print("row_%d=%d" % (i + 1, (a + b) // 2))
    slide = runs(px, x0 + 5, 45, height - 4)
    print("slide_y=%d" % ((slide[0][0] + slide[0][1]) // 2 if slide else 0))
    # Under the first row, the target slide's, whose selection bar is of a blue too.
    seen = any(max(abs(c - w) for c, w in zip(px(x, y), rgb)) <= 16
               for (a, b) in rows[1:] for y in range(a, b + 1, 2) for x in range(x0, width, 2))
    print("shows_picture=%d" % (1 if seen else 0))


main()
