"""Reads the Timeline in a screenshot of the work box (a binary PPM), for timeline_test.sh.

  timeline_check.py needle SHOT   prints the x of the needle's pure red (255, 0, 0) column, the
                                  first one right of the switch bar's column (x >= 100)
  timeline_check.py ruler SHOT    prints the y of the bar ruler's middle row
  timeline_check.py ticks SHOT    prints the median spacing of the ruler's tall ticks (a bar's
                                  start) and of all its ticks (a beat of the meter), in pixels
  timeline_check.py panel SHOT    checks the panel's grey gradient below the ruler, and text pixels
                                  in the name band of each change box of the first section; prints
                                  what it found

The needle runs from the panel's bottom up to the top of the section blocks, so its column gives the
song's start (the first block's left edge) and its top row the block's top. At the work box's first
zoom (0.5) a change box is 179.2 x 0.5 wide, its title band 24 x 0.5 high and the head under it,
where the chord's name stands, 64 x 0.5."""
import sys

from ppm import read_ppm_pixels

ZOOM = 0.5
CHANGE = 179.2 * ZOOM
TITLE = 24 * ZOOM
HEAD = 64 * ZOOM


def fail(message):
    print("Failure: " + message)
    sys.exit(1)


def red(p):
    return p == (255, 0, 0)


def grey(p):
    return p[0] == p[1] == p[2]


def needle(width, height, px):
    y = int(height * 0.8)
    for x in range(100, width):
        if red(px(x, y)):
            return x
    fail("no pure red column on the row y=%d" % y)


def needle_top(width, height, px, x):
    y = int(height * 0.8)
    while y > 0 and red(px(x, y - 1)):
        y -= 1
    return y


def text_pixels(px, x1, x2, y1, y2):
    """Pixels of the band that stand apart from its commonest colour."""
    counts = {}
    for y in range(y1, y2):
        for x in range(x1, x2):
            counts[px(x, y)] = counts.get(px(x, y), 0) + 1
    mode = max(counts, key=counts.get)
    return sum(n for c, n in counts.items() if sum(abs(a - b) for a, b in zip(c, mode)) > 24)


def block(width, height, px):
    """The needle's x, the first block's top and right edge."""
    x0 = needle(width, height, px)
    top = needle_top(width, height, px, x0)
    # The block's right edge: along the head's row, where the panel's greys take over for good.
    row = int(top + TITLE + HEAD / 2)
    right = x0 + 1
    while right < width - 20 and not all(grey(px(right + k, row)) for k in range(6)):
        right += 1
    return x0, top, right


def ruler_top(width, height, px, top, right):
    """The ruler's black top row, in a column of the panel right of the song."""
    xg = min(int(right + 2.5 * CHANGE), width - 30)
    y = top
    while y < height and px(xg, y) != (0, 0, 0):
        y += 1
    if y >= height:
        fail("no ruler in the column x=%d" % xg)
    return xg, y


def panel(width, height, px):
    x0, top, right = block(width, height, px)
    changes = max(1, round((right - x0) / CHANGE))
    found = []
    for i in range(changes):
        a = int(x0 + i * CHANGE + CHANGE / 3)
        b = int(x0 + (i + 1) * CHANGE - CHANGE / 3)
        n = text_pixels(px, a, b, int(top + TITLE + 2), int(top + TITLE + HEAD - 2))
        if n < 5:
            fail("change box %d of the first section shows no text in its name band (%d pixels)" % (i + 1, n))
        found.append(n)
    # The lanes: below the ruler, in a column of the panel right of the song.
    xg, y = ruler_top(width, height, px, top, right)
    lanes = [px(xg, yy) for yy in range(y + 25, int(height * 0.9))]
    if len(lanes) < 20:
        fail("no lanes below the ruler")
    if not all(grey(p) for p in lanes):
        fail("the panel below the ruler is not grey at x=%d: %s" % (xg, [p for p in lanes if not grey(p)][:3]))
    upper, lower = lanes[0][0], lanes[-1][0]
    if not (55 <= lower < upper - 5 <= 135):
        fail("the panel is no gradient from a lighter grey down to a darker one: %d above, %d below" % (upper, lower))
    print("needle at x=%d, block top y=%d, %d change(s) with text pixels %s, panel grey %d down to %d"
          % (x0, top, changes, found, upper, lower))


def tick_columns(width, px, x0, y):
    """The columns right of the song's start where a tick (grey 0.15) darkens the ruler's ramp."""
    cols = []
    for x in range(x0 + 3, width - 2):
        p, left, right = px(x, y), px(x - 1, y), px(x + 1, y)
        if grey(p) and abs(p[0] - 38) <= 3 and left[0] > p[0] + 3 and right[0] > p[0] + 3:
            cols.append(x)
    return cols


def median_step(cols):
    steps = sorted(b - a for a, b in zip(cols, cols[1:]))
    if not steps:
        fail("fewer than two ticks on the ruler: %s" % cols)
    return steps[len(steps) // 2]


def ticks(width, height, px):
    x0, top, right = block(width, height, px)
    _, y = ruler_top(width, height, px, top, right)
    # The ruler is 20 rows from its black top (y) to its black bottom (y + 19); every tick rises 4
    # rows from the bottom, a bar's 7.
    every, tall = tick_columns(width, px, x0, y + 17), tick_columns(width, px, x0, y + 14)
    print("%d %d" % (median_step(tall), median_step(every)))


def main():
    width, height, px = read_ppm_pixels(sys.argv[2])
    if sys.argv[1] == "needle":
        print(needle(width, height, px))
    elif sys.argv[1] == "ruler":
        x0, top, right = block(width, height, px)
        print(ruler_top(width, height, px, top, right)[1] + 10)
    elif sys.argv[1] == "ticks":
        ticks(width, height, px)
    else:
        panel(width, height, px)


main()
