#!/usr/bin/python3
"""Reads the wood of the 3D guitar or bass, and the 3D keyboard's lit keys, in a screenshot, for
slide_switch_wood_test.sh and slide_instrument_test.sh (python3 PIL).

wood SHOT X Y W H [neck]: in the box, the instrument is the run of rows holding saturated pixels
(the largest and smallest channel 40 or more apart: the page's greys and the grid's lines have
none) or white ones (every channel 250 or more: a part without its texture). Its wood is the
brown among them: red at least green at least blue, red 40 or more above blue and green 12 or more
above it (a red or white paint, a grey or a blue note is none). The neck and headstock are its
top 45 rows in a hundred, the body its bottom 35: both hold wood (only the neck with "neck": a
bass wears a painted body, and its body holds 3000 saturated pixels or more, its paint, not a bare
white or grey), and the box holds fewer than 3000 white pixels (the page's title and cells, and
the strings' highlights, have a few hundred). Prints the counts.

card SHOT X Y W H: the Slides column's card of a guitar slide in the box pictures the slide: 40 or
more wood pixels (the guitar's body and neck, a few dozen at the card's size; the column's plain
card, its greys and its blue selection, holds none).

cards SHOT_A X Y_A SHOT_B Y_B W H: two cards not selected, each W x H (at Y_A in one shot and at Y_B
in the other), picture different slides: a twentieth or more of their pixels differ by more than
40 levels in a channel (the column's plain card is the same on every row).

red SHOT X Y W H: prints the box's count of red paint (red 150 or more, 80 or more above green
and above blue: a bass's red body shows thousands; wood, greys and white none).

keys SHOT X Y W H: prints the box's count of lit-key pixels, the note colours the 3D keyboard's
lit keys take: blue-violet, blue 100 or more and 30 or more above red and 20 above green (the
keys' ivory and ebony, the case, the page's greys and the wood have none).

samekeys FIRST LATER X Y W H: the lit-key pixels of the two shots are the same keys: the pixels
lit in both are half or more of those lit in either (another chord's keys share none or few).
Prints the counts.

kept FIRST LATER X Y W H: nine in ten of the saturated pixels of the first shot keep their colour
(within 40 levels a channel) in the later one: the instrument wears the look it was first drawn in.
"""
import os
import sys

from PIL import Image


def fail(text):
    print("Failure: " + text)
    sys.exit(1)


def pixels(path, box):
    x, y, w, h = box
    image = Image.open(path).convert("RGB").crop((x, y, x + w, y + h))
    return w, list(image.getdata())


def saturated(p):
    return max(p) - min(p) >= 40


def white(p):
    return min(p) >= 250


def brown(p):
    r, g, b = p
    return r >= g >= b and r - b >= 40 and g - b >= 12


def wood(path, box, neck_only):
    w, px = pixels(path, box)
    rows = [i // w for i, p in enumerate(px) if saturated(p) or white(p)]
    if len(rows) < 500:
        fail("%s shows no instrument: %d saturated pixels in the frame" % (path, len(rows)))
    top, bottom = min(rows), max(rows)
    span = bottom - top + 1
    neck_end, body_start = top + span * 45 // 100, bottom - span * 35 // 100
    neck = sum(1 for i, p in enumerate(px) if i // w <= neck_end and brown(p))
    body = sum(1 for i, p in enumerate(px) if i // w >= body_start and brown(p))
    painted = sum(1 for i, p in enumerate(px) if i // w >= body_start and saturated(p))
    bare = sum(1 for p in px if white(p))
    summary = "rows %d-%d: %d wood pixels in the neck and headstock, %d in the body (%d coloured), %d white pixels" % (
        top, bottom, neck, body, painted, bare)
    if neck < 400:
        fail("%s: the neck and headstock are not wood: %s" % (path, summary))
    if not neck_only and body < 3000:
        fail("%s: the body is not wood: %s" % (path, summary))
    if neck_only and painted < 3000:
        fail("%s: the body is not painted: %s" % (path, summary))
    if bare >= 3000:
        fail("%s: the instrument has white parts: %s" % (path, summary))
    print(summary)


def kept(first, later, box):
    _, pa = pixels(first, box)
    _, pb = pixels(later, box)
    look = [i for i, p in enumerate(pa) if saturated(p)]
    if len(look) < 500:
        fail("%s shows no instrument: %d saturated pixels" % (first, len(look)))
    near = sum(1 for i in look if max(abs(pa[i][k] - pb[i][k]) for k in range(3)) <= 40)
    summary = "%d of the %d coloured pixels of %s kept" % (near, len(look), os.path.basename(first))
    if near * 10 < len(look) * 9:
        fail("%s lost the instrument's look: %s" % (later, summary))
    print(summary)


def red(path, box):
    _, px = pixels(path, box)
    print(sum(1 for r, g, b in px if r >= 150 and r - g >= 80 and r - b >= 80))


def card(path, box):
    _, px = pixels(path, box)
    n = sum(1 for p in px if brown(p))
    summary = "%d wood pixels in the card" % n
    if n < 40:
        fail("%s: the Slides column's card shows no guitar in its wood: %s" % (path, summary))
    print(summary)


def cards(path, other, x, ya, yb, w, h):
    _, pa = pixels(path, (x, ya, w, h))
    _, pb = pixels(other, (x, yb, w, h))
    n = sum(1 for a, b in zip(pa, pb) if max(abs(a[k] - b[k]) for k in range(3)) > 40)
    summary = "%d of the %d pixels of the two cards differ" % (n, len(pa))
    if n * 20 < len(pa):
        fail("%s: the Slides column's cards are alike, no picture of their slides: %s" % (path, summary))
    print(summary)


def lit_key(p):
    r, g, b = p
    return b >= 100 and b - r >= 30 and b - g >= 20


def keys(path, box):
    _, px = pixels(path, box)
    print(sum(1 for p in px if lit_key(p)))


def same_keys(first, later, box):
    _, pa = pixels(first, box)
    _, pb = pixels(later, box)
    la = {i for i, p in enumerate(pa) if lit_key(p)}
    lb = {i for i, p in enumerate(pb) if lit_key(p)}
    both, either = len(la & lb), len(la | lb)
    summary = "%d lit-key pixels in both of %d in either (%d and %d)" % (both, either, len(la), len(lb))
    if either == 0 or both * 2 < either:
        fail("%s and %s light other keys: %s" % (os.path.basename(first), os.path.basename(later), summary))
    print(summary)


def main(argv):
    if argv[1] == "wood":
        wood(argv[2], tuple(int(v) for v in argv[3:7]), argv[7:] == ["neck"])
    elif argv[1] == "card":
        card(argv[2], tuple(int(v) for v in argv[3:7]))
    elif argv[1] == "cards":
        cards(argv[2], argv[5], int(argv[3]), int(argv[4]), int(argv[6]), int(argv[7]), int(argv[8]))
    elif argv[1] == "red":
        red(argv[2], tuple(int(v) for v in argv[3:7]))
    elif argv[1] == "keys":
        keys(argv[2], tuple(int(v) for v in argv[3:7]))
    elif argv[1] == "samekeys":
        same_keys(argv[2], argv[3], tuple(int(v) for v in argv[4:8]))
    elif argv[1] == "kept":
        kept(argv[2], argv[3], tuple(int(v) for v in argv[4:8]))
    else:
        fail("unknown mode " + argv[1])


main(sys.argv)
