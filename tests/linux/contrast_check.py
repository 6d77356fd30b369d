"""The contrast of texts in a screenshot, as WCAG 2.1 measures it: contrast_check.py SHOT.ppm
MINIMUM then lines "NAME X0 Y0 X1 Y1" on standard input, each a box around one text in the
shot's pixels. In each row of a box the background is the colour most of its pixels have (a ramp
behind the text changes it from row to row), and the text's colour the one of the pixels that
stand out from it most (the glyphs' cores; their smoothed edges lie between the two), the fifth
highest of the contrasts, so that a stray pixel or four do not count. Prints each place's ratio; fails (exit 1, "Failure:" lines) when one is below MINIMUM
or its box holds no text at all.

With "light" after MINIMUM a light text lies over a ramp that changes along a row too (a radial
gradient, where no one colour is most of a row): the text's colour is the glyphs' cores' against
the median of the whole box, of the pixels lighter than it, each row's background the median by luminance of its pixels that are
not the text's nor near it (2:1 or more from it), and the place's ratio is the lowest of the text's
colour against the background of each row its cores cross (three pixels or more of its colour), so
that the part of a text over the lightest or darkest of the ramp counts, not only its best.

With "halo" the text is read against what lies right around its glyphs (an outline drawn about them
counts as their background, as WCAG reads a text over a picture): the text's colour the fifth
lightest of the box, the glyphs' cores the pixels near that colour (within 1.2:1), and the place's
ratio that colour's against the median by luminance of the pixels two steps out from the cores."""
import sys
from collections import Counter

from ppm import read_ppm


def luminance(rgb):
    def channel(c):
        c /= 255.0
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def ratio(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def place_contrast(width, pixels, box):
    x0, y0, x1, y1 = box
    found = []
    for y in range(y0, y1):
        row = [tuple(pixels[3 * (y * width + x):3 * (y * width + x) + 3]) for x in range(x0, x1)]
        # Behind a text the page may be a vertical ramp: each row has its own background.
        background = Counter(row).most_common(1)[0][0]
        found.extend((ratio(c, background), background) for c in row)
    found.sort()
    return found[max(0, len(found) - 5)]


def place_contrast_rows(width, pixels, box):
    x0, y0, x1, y1 = box
    rows = [[tuple(pixels[3 * (y * width + x):3 * (y * width + x) + 3]) for x in range(x0, x1)] for y in range(y0, y1)]
    every = sorted((c for row in rows for c in row), key=luminance)
    if not every:
        return 0.0, (0, 0, 0)
    # The text's colour: of the pixels lighter than the box's median that stand out most from it,
    # the fifth (a dark line of what lies behind does not count as the light text).
    middle = every[len(every) // 2]
    found = sorted((ratio(c, middle), c) for c in every if luminance(c) > luminance(middle))
    if not found:
        return 0.0, middle
    best, text = found[max(0, len(found) - 5)]
    if best < 1.5:
        return best, middle
    worst = None
    for row in rows:
        if sum(1 for c in row if ratio(c, text) < 1.2) < 3:
            continue
        behind = sorted((c for c in row if ratio(c, text) > 2.0), key=luminance)
        if behind:
            here = (ratio(text, behind[len(behind) // 2]), behind[len(behind) // 2])
            worst = here if worst is None or here < worst else worst
    return worst if worst else (best, middle)


def place_contrast_halo(width, pixels, box):
    x0, y0, x1, y1 = box
    at = lambda x, y: tuple(pixels[3 * (y * width + x):3 * (y * width + x) + 3])
    every = sorted((at(x, y) for y in range(y0, y1) for x in range(x0, x1)), key=luminance)
    if not every:
        return 0.0, (0, 0, 0)
    text = every[max(0, len(every) - 5)]
    core = {(x, y) for y in range(y0, y1) for x in range(x0, x1) if ratio(at(x, y), text) < 1.2}
    if not core:
        return 0.0, text

    def grown(cells, d):
        return {(x + i, y + j) for x, y in cells for i in range(-d, d + 1) for j in range(-d, d + 1)}
    # What the glyphs are read against: the pixels two steps out from their cores, past the smoothed
    # edge; a text drawn straight on the page has the page there, one with an outline its outline.
    ring = [at(x, y) for x, y in grown(core, 2) - grown(core, 1) if x0 <= x < x1 and y0 <= y < y1]
    if not ring:
        return 0.0, text
    ring.sort(key=luminance)
    behind = ring[len(ring) // 2]
    return ratio(text, behind), behind


def main():
    width, height, pixels = read_ppm(sys.argv[1])
    minimum = float(sys.argv[2])
    measure = {"light": place_contrast_rows, "halo": place_contrast_halo}.get((sys.argv[3:4] or [""])[0], place_contrast)
    failed = False
    for line in sys.stdin:
        if not line.strip():
            continue
        name, *numbers = line.rsplit(None, 4)
        box = [max(0, int(n)) for n in numbers]
        box[2], box[3] = min(box[2], width), min(box[3], height)
        value, background = measure(width, pixels, box)
        print("%s: %.1f:1 against rgb%s" % (name, value, background))
        if value < 1.5:
            print("Failure: the box of %s %s holds no text" % (name, box))
            failed = True
        elif value < minimum:
            print("Failure: %s reads %.2f:1 against what is behind it, below %.1f:1" % (name, value, minimum))
            failed = True
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
