"""A line of text as the program drew it on the page, against Pango's picture of the same line in the
same font (pango-view, FreeType backend, unhinted), both read as ink: the program's light text on its
dark page (its halo and the page's greys under the threshold), Pango's dark text on white. Pango's
line is drawn at the size that gives its ink the height of ours; then the two inks' boxes are as
wide, and laid one on the other at their boxes they cover the same pixels (within one).
A character drawn as a missing-glyph box, letters left unjoined or a word drawn in the wrong order
change the width or the covered pixels.

    script_line_check.py SHOT.ppm X0 Y0 X1 Y1 TEXT SCRATCH_DIR

prints the two measures, or a Failure line and exits 1."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ppm import read_ppm  # noqa: E402


def our_ink(path, x0, y0, x1, y1):
    w, _, px = read_ppm(path)
    ink = set()
    for y in range(y0, y1):
        for x in range(x0, x1):
            i = 3 * (y * w + x)
            if min(px[i], px[i + 1], px[i + 2]) >= 180:
                ink.add((x, y))
    return ink


def pango_ink(text, size, scratch):
    out = os.path.join(scratch, "pango-line.pgm")
    subprocess.run(["pango-view", "--backend=ft2", "-q", "--pixels", "--hinting=none", "--hint-metrics=off",
                    "--margin=8", "--font=DejaVu Sans %d" % size, "-o", out, "--text=" + text], check=True)
    data = open(out, "rb").read()
    fields = data.split(None, 4)
    w, h = int(fields[1]), int(fields[2])
    pixels = data[len(data) - w * h:]
    return {(x, y) for y in range(h) for x in range(w) if pixels[y * w + x] < 128}


def box(ink):
    xs = [x for x, _ in ink]
    ys = [y for _, y in ink]
    return min(xs), min(ys), max(xs), max(ys)


def matched(a, box_a, b, box_b, reach):
    # A point of one ink at the same place of the other's box, the boxes' corners and sides laid
    # on each other: the program's own Latin and Greek advances differ from Pango's by a pixel
    # here and there, which adds up along a line.
    sx = (box_b[2] - box_b[0]) / max(1, box_a[2] - box_a[0])
    sy = (box_b[3] - box_b[1]) / max(1, box_a[3] - box_a[1])
    n = 0
    for x, y in a:
        xb = round(box_b[0] + (x - box_a[0]) * sx)
        yb = round(box_b[1] + (y - box_a[1]) * sy)
        if any((xb + dx, yb + dy) in b for dy in range(-reach, reach + 1) for dx in range(-reach, reach + 1)):
            n += 1
    return n / max(1, len(a))


def main():
    path = sys.argv[1]
    x0, y0, x1, y1 = map(int, sys.argv[2:6])
    text, scratch = sys.argv[6], sys.argv[7]
    ours = our_ink(path, x0, y0, x1, y1)
    if len(ours) < 50:
        print("Failure: the line %r drew no text on the page (%d light pixels)" % (text, len(ours)))
        return 1
    b_ours = box(ours)
    if b_ours[0] <= x0 or b_ours[2] >= x1 - 1 or b_ours[1] <= y0 or b_ours[3] >= y1 - 1:
        print("Failure: the line %r runs out of the region it is measured in: %s in %s" % (text, b_ours, (x0, y0, x1, y1)))
        return 1
    h_ours = b_ours[3] - b_ours[1] + 1
    probe = pango_ink(text, 64, scratch)
    b_probe = box(probe)
    size = max(6, round(64 * h_ours / (b_probe[3] - b_probe[1] + 1)))
    pango = pango_ink(text, size, scratch)
    b_pango = box(pango)
    w_ours, w_pango = b_ours[2] - b_ours[0] + 1, b_pango[2] - b_pango[0] + 1
    share_ours = matched(ours, b_ours, pango, b_pango, 1)
    share_pango = matched(pango, b_pango, ours, b_ours, 1)
    report = "%r: %d x %d px, Pango's %d x %d at %d px; %.2f of our ink is Pango's, %.2f of Pango's ours" % (
        text, w_ours, h_ours, w_pango, b_pango[3] - b_pango[1] + 1, size, share_ours, share_pango)
    if abs(w_ours - w_pango) > 3 + 0.05 * w_pango or share_ours < 0.9 or share_pango < 0.9:
        print("Failure: the line is not drawn as Pango draws it: " + report)
        return 1
    print(report)
    return 0


if __name__ == "__main__":
    sys.exit(main())
