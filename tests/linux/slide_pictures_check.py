"""Judges a picture of a slide for slide_pictures_test.sh, with PIL: a card the save wrote
(Slide/SlideNN.xim, read by slide_cards_check.read_xim) or the Timeline's page preview cut out of
a screenshot, against the slide's own File > Export > Image.

  xim FILE EXPORT MENUBAR        the card's page (the rows and columns brighter than black)
  box SHOT X Y W H EXPORT MENUBAR   the W x H pixels at X, Y of the shot

Either fails (a line "Failure: ...", status 1) when the picture
- is one flat grey: nine tenths of its pixels within 6 levels of one grey (a page drawn without
  its ground, or a picture of nothing);
- holds the menu bar's ink: its top eighth mostly of the menu bar's own grey, the colour MENUBAR
  (R,G,B) read off the window's menu bar, which no page shows;
- differs from the export scaled to it in more than OFF_SHARE of its pixels by over 48 levels in a
  channel (a washed page, the page on flat light grey, was off in some 38 % of a card's pixels, the
  page drawn by another slide's camera in about as many).
The export itself is checked for the first two first: an export of a washed page proves nothing.
"""
import sys

from PIL import Image, ImageChops

from ppm import read_ppm
from slide_cards_check import read_xim

OFF_SHARE = 0.08
OFF_LEVELS = 48


def fail(text):
    print("Failure: " + text)
    sys.exit(1)


def flat_grey(picture):
    """The grey that nine tenths of the picture's pixels lie within 6 levels of, else None."""
    grey = picture.convert("L")
    counts = grey.histogram()
    total = grey.width * grey.height
    for level in range(256):
        near = sum(counts[max(0, level - 6):level + 7])
        if near >= 0.9 * total:
            r, g, b = [sum(c) / len(c) for c in zip(*picture.getdata())]
            if max(r, g, b) - min(r, g, b) < 12:
                return level
    return None


def menubar_share(picture, menubar):
    """The share of the picture's top eighth within 10 levels of the menu bar's grey."""
    top = picture.crop((0, 0, picture.width, max(1, picture.height // 8)))
    pixels = list(top.getdata())
    near = sum(1 for p in pixels if max(abs(a - b) for a, b in zip(p, menubar)) <= 10)
    return near / len(pixels)


def judge_alone(what, picture, menubar):
    level = flat_grey(picture)
    if level is not None:
        fail("%s is one flat grey (%d) over %d x %d pixels" % (what, level, picture.width, picture.height))
    share = menubar_share(picture, menubar)
    if share > 0.5:
        fail("%s holds the menu bar's ink: %.0f %% of its top eighth is the menu bar's grey %s"
             % (what, 100 * share, menubar))


def off_share(a, b):
    diff = ImageChops.difference(a, b)
    n = sum(1 for p in diff.getdata() if max(p) > OFF_LEVELS)
    return n / (a.width * a.height)


def judge(what, picture, export_path, menubar):
    export = Image.open(export_path).convert("RGB")
    judge_alone("the slide's File > Export > Image", export, menubar)
    judge_alone(what, picture, menubar)
    share = off_share(picture, export.resize(picture.size, Image.LANCZOS))
    if share > OFF_SHARE:
        fail("%s differs from the slide's File > Export > Image in %.1f %% of its %d x %d pixels (over %d levels), "
             "above %.0f %%" % (what, 100 * share, picture.width, picture.height, OFF_LEVELS, 100 * OFF_SHARE))
    print("%s: %d x %d, %.1f %% of its pixels off the export" % (what, picture.width, picture.height, 100 * share))


def colour(text):
    return tuple(int(v) for v in text.split(","))


def main(argv):
    if len(argv) == 5 and argv[1] == "xim":
        picture = read_xim(argv[2])
        box = picture.convert("L").point(lambda v: 255 if v > 8 else 0).getbbox()
        if not box or box[2] - box[0] < 16 or box[3] - box[1] < 9:
            fail("%s holds no page (%s)" % (argv[2], box))
        judge("the card %s" % argv[2].rsplit("/", 1)[-1], picture.crop(box), argv[3], colour(argv[4]))
        return
    if len(argv) == 9 and argv[1] == "box":
        width, height, data = read_ppm(argv[2])
        shot = Image.frombytes("RGB", (width, height), data)
        x, y, w, h = (int(v) for v in argv[3:7])
        judge("the Timeline's preview", shot.crop((x, y, x + w, y + h)), argv[7], colour(argv[8]))
        return
    print("usage: slide_pictures_check.py xim FILE EXPORT R,G,B | box SHOT X Y W H EXPORT R,G,B")
    sys.exit(2)


if __name__ == "__main__":
    main(sys.argv)
