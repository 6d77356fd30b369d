"""Reads the Slides column's cards off a screenshot of the window (binary PPM, ppm.py) for
slide_cards_test.sh, with PIL.

  SHOT CX STEM Y1 Y2 ...   the card of row K (its middle at CX, Y_K) against every slide's own
                           exported picture STEM-K.png, each scaled to the card's picture: the
                           card is within BOUND of its own slide's picture by the mean absolute
                           error (0 for the same picture, 1 for black against white), and nearer
                           to it than to the picture of any slide that looks otherwise.

The card's picture is 83 x 48 pixels, from 29 above the row's middle; it carries the column's thin
frame and, on the shown slide, its selection's tint, which the bound allows for.
"""
import sys

from PIL import Image, ImageChops

from ppm import read_ppm

BOUND = 0.11
# Two slides whose pictures differ by less than this look alike: neither card can tell them apart.
ALIKE = 0.02
WIDTH, HEIGHT, ABOVE = 83, 48, 29


def mae(a, b):
    diff = ImageChops.difference(a, b).convert("L")
    return sum(diff.getdata()) / (255.0 * diff.width * diff.height)


def main(argv):
    if len(argv) < 5:
        print("usage: slide_cards_check.py SHOT CX STEM Y1 Y2 ...")
        sys.exit(2)
    width, height, data = read_ppm(argv[1])
    shot = Image.frombytes("RGB", (width, height), data)
    cx, stem, rows = int(argv[2]), argv[3], [int(y) for y in argv[4:]]
    pictures = [Image.open("%s%d.png" % (stem, k + 1)).convert("RGB").resize((WIDTH, HEIGHT), Image.LANCZOS)
                for k in range(len(rows))]
    x0 = cx - WIDTH // 2
    report = []
    for k, y in enumerate(rows):
        card = shot.crop((x0, y - ABOVE, x0 + WIDTH, y - ABOVE + HEIGHT))
        errors = [mae(card, picture) for picture in pictures]
        own = errors[k]
        report.append("card %d: %s" % (k + 1, " ".join("%.3f" % e for e in errors)))
        if own > BOUND:
            print("Failure: card %d differs from its slide's picture by a mean error of %.3f, above %.2f (%s)"
                  % (k + 1, own, BOUND, "; ".join(report)))
            sys.exit(1)
        for j, error in enumerate(errors):
            if j != k and error <= own and mae(pictures[j], pictures[k]) > ALIKE:
                print("Failure: card %d is nearer to slide %d's picture (%.3f) than to its own (%.3f) (%s)"
                      % (k + 1, j + 1, error, own, "; ".join(report)))
                sys.exit(1)
    print("each card nearest to its own slide's picture, within %.2f (%s)" % (BOUND, "; ".join(report)))


if __name__ == "__main__":
    main(sys.argv)
