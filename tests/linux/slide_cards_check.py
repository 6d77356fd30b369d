"""Reads the Slides column's cards off a screenshot of the window (binary PPM, ppm.py) for
slide_cards_test.sh, with PIL.

  SHOT CX STEM Y1 Y2 ...   the card of row K (its middle at CX, Y_K) against every slide's own
                           exported picture STEM-K.png, each scaled to the card's picture: the
                           card is within BOUND of its own slide's picture by the mean absolute
                           error (0 for the same picture, 1 for black against white), and nearer
                           to it than to the picture of any slide that looks otherwise.

The card's picture is 83 x 48 pixels, from 29 above the row's middle; it carries the column's thin
frame and, on the shown slide, its selection's tint, which the bound allows for.

  box SHOT X Y W H STEM N K   the picture in the box (the Timeline's page preview) against the N
                              slides' pictures STEM-1.png ... STEM-N.png, each scaled to the box:
                              within BOX_BOUND of slide K's own and nearer to it than to any other
                              that looks otherwise. It is larger than a card and has no frame or
                              tint: the bound is tighter.

  xim FILE STEM N K   the slide's picture file as the program keeps it (Slide/SlideNN.xim, read here
                      from its layout: an 80-byte title "Quirabelle Image v2", the version and a
                      pad byte, then 32-bit words of byte order, width, height, bytes a pixel,
                      regions and three spare, then the pixels, rows from the bottom) against the N
                      slides' pictures: the page is drawn fitted and centred on black, so the
                      rows and columns holding anything brighter than black are its place, cut
                      out and held against each picture scaled to it; within XIM_BOUND of slide
                      K's own and nearer to it than to any other that looks otherwise. A missing
                      or unreadable file fails.

  unlike SHOT CX Y FILE   the card of the row at Y against the page held in the picture file FILE
                          (a .xim, cut out as above and scaled to the card): fails when the card is
                          within BOUND of it, the card showing that picture.
"""
import os
import struct
import sys

from PIL import Image, ImageChops

from ppm import read_ppm

BOUND = 0.11
BOX_BOUND = 0.08
XIM_BOUND = 0.08
# Two slides whose pictures differ by less than this look alike: neither card can tell them apart.
ALIKE = 0.02
WIDTH, HEIGHT, ABOVE = 83, 48, 29


def mae(a, b):
    diff = ImageChops.difference(a, b).convert("L")
    return sum(diff.getdata()) / (255.0 * diff.width * diff.height)


def judge(what, crop, pictures, k, bound=BOUND):
    """The verdict's text on the picture against its own (k) and the others; fails the script."""
    errors = [mae(crop, picture) for picture in pictures]
    own = errors[k]
    report = "%s: %s" % (what, " ".join("%.3f" % e for e in errors))
    if own > bound:
        print("Failure: %s differs from its slide's picture by a mean error of %.3f, above %.2f (%s)"
              % (what, own, bound, report))
        sys.exit(1)
    for j, error in enumerate(errors):
        if j != k and error <= own and mae(pictures[j], pictures[k]) > ALIKE:
            print("Failure: %s is nearer to slide %d's picture (%.3f) than to its own (%.3f) (%s)"
                  % (what, j + 1, error, own, report))
            sys.exit(1)
    return report


def main_box(argv):
    width, height, data = read_ppm(argv[2])
    shot = Image.frombytes("RGB", (width, height), data)
    x, y, w, h = (int(v) for v in argv[3:7])
    stem, n, k = argv[7], int(argv[8]), int(argv[9])
    pictures = [Image.open("%s%d.png" % (stem, j + 1)).convert("RGB").resize((w, h), Image.LANCZOS) for j in range(n)]
    report = judge("the preview of slide %d" % k, shot.crop((x, y, x + w, y + h)), pictures, k - 1, BOX_BOUND)
    print("nearest to its own slide's picture, within %.2f (%s)" % (BOX_BOUND, report))


def read_xim(path):
    """The picture of a .xim file as an RGB image, top row first; fails the script when unreadable."""
    if not os.path.isfile(path):
        print("Failure: there is no picture file %s" % path)
        sys.exit(1)
    with open(path, "rb") as f:
        data = f.read()
    if not data.startswith(b"Quirabelle Image") or len(data) < 110:
        print("Failure: %s is no picture file of the program's" % path)
        sys.exit(1)
    order = struct.unpack_from("<I", data, 82)[0]
    endian = "<" if order == 0x12345678 else ">"
    width, height, bpp = struct.unpack_from(endian + "3I", data, 86)
    pixels = data[110:110 + width * height * bpp]
    if bpp not in (3, 4) or len(pixels) != width * height * bpp:
        print("Failure: %s holds %d of the %d x %d x %d pixel bytes it names" % (path, len(pixels), width, height, bpp))
        sys.exit(1)
    picture = Image.frombytes("RGBA" if bpp == 4 else "RGB", (width, height), pixels).convert("RGB")
    return picture.transpose(Image.FLIP_TOP_BOTTOM)


def main_xim(argv):
    crop, box = xim_page(argv[2])
    stem, n, k = argv[3], int(argv[4]), int(argv[5])
    pictures = [Image.open("%s%d.png" % (stem, j + 1)).convert("RGB").resize(crop.size, Image.LANCZOS) for j in range(n)]
    report = judge("the picture file of slide %d" % k, crop, pictures, k - 1, XIM_BOUND)
    print("nearest to its own slide's picture, within %.2f, its page %d x %d at %d,%d (%s)"
          % (XIM_BOUND, crop.width, crop.height, box[0], box[1], report))


def xim_page(path):
    """The page held in a picture file: the rows and columns brighter than black, cut out."""
    picture = read_xim(path)
    box = picture.convert("L").point(lambda v: 255 if v > 8 else 0).getbbox()
    if not box or box[2] - box[0] < 16 or box[3] - box[1] < 9:
        print("Failure: %s holds no picture (%s)" % (path, box))
        sys.exit(1)
    return picture.crop(box), box


def main_unlike(argv):
    width, height, data = read_ppm(argv[2])
    shot = Image.frombytes("RGB", (width, height), data)
    cx, y = int(argv[3]), int(argv[4])
    page = xim_page(argv[5])[0].resize((WIDTH, HEIGHT), Image.LANCZOS)
    x0 = cx - WIDTH // 2
    error = mae(shot.crop((x0, y - ABOVE, x0 + WIDTH, y - ABOVE + HEIGHT)), page)
    if error <= BOUND:
        print("Failure: the card shows the picture of %s (a mean error of %.3f, within %.2f)" % (argv[5], error, BOUND))
        sys.exit(1)
    print("unlike the picture of %s by a mean error of %.3f, above %.2f" % (argv[5], error, BOUND))


def main(argv):
    if len(argv) > 1 and argv[1] == "unlike":
        main_unlike(argv)
        return
    if len(argv) > 1 and argv[1] == "box":
        main_box(argv)
        return
    if len(argv) > 1 and argv[1] == "xim":
        main_xim(argv)
        return
    if len(argv) < 5:
        print("usage: slide_cards_check.py SHOT CX STEM Y1 Y2 ...")
        sys.exit(2)
    width, height, data = read_ppm(argv[1])
    shot = Image.frombytes("RGB", (width, height), data)
    cx, stem, rows = int(argv[2]), argv[3], [int(y) for y in argv[4:]]
    pictures = [Image.open("%s%d.png" % (stem, k + 1)).convert("RGB").resize((WIDTH, HEIGHT), Image.LANCZOS)
                for k in range(len(rows))]
    x0 = cx - WIDTH // 2
    report = [judge("card %d" % (k + 1), shot.crop((x0, y - ABOVE, x0 + WIDTH, y - ABOVE + HEIGHT)), pictures, k)
              for k, y in enumerate(rows)]
    print("each card nearest to its own slide's picture, within %.2f (%s)" % (BOUND, "; ".join(report)))


if __name__ == "__main__":
    main(sys.argv)
