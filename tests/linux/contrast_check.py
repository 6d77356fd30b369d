"""The contrast of texts in a screenshot, as WCAG 2.1 measures it: contrast_check.py SHOT.ppm
MINIMUM then lines "NAME X0 Y0 X1 Y1" on standard input, each a box around one text in the
shot's pixels. In each row of a box the background is the colour most of its pixels have (a ramp
behind the text changes it from row to row), and the text's colour the one of the pixels that
stand out from it most (the glyphs' cores; their smoothed edges lie between the two), the fifth
highest of the contrasts, so that a stray pixel or four do not count. Prints each place's ratio; fails (exit 1, "Failure:" lines) when one is below MINIMUM
or its box holds no text at all."""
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


def main():
    width, height, pixels = read_ppm(sys.argv[1])
    minimum = float(sys.argv[2])
    failed = False
    for line in sys.stdin:
        if not line.strip():
            continue
        name, *numbers = line.rsplit(None, 4)
        box = [max(0, int(n)) for n in numbers]
        box[2], box[3] = min(box[2], width), min(box[3], height)
        value, background = place_contrast(width, pixels, box)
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
