"""Reads a new cell's place and picture for new_cells_free_place_test.sh.

  new_cells_check.py KIND BEFORE AFTER FX FY FW FH CELLS...

BEFORE and AFTER are screenshots (binary PPM, ppm.py) taken before and after the cell of KIND was
made; FX FY FW FH the page's frame in them (slide_picture_check.py frame: its left, top and
width, the height following from the page's 848 x 478, as the column it reads down may cross a
cell); CELLS the saved slide's cells, five values each (kind, then x0 y0 x1 y1 as fractions of the
page, y up), the new cell last. Fails when a box leaves the page, when the new cell's box meets
another (backgrounds of half the page or more aside, notation cells never) unless the cell was made half its full size
first (HALF below: a circle of fifths 0.56 of the page's height with a margin of 32 of its 478
units, halved; a notation cell the page across, halved, its height kept for its staves, which
the pixels then show within it), when it meets the slide's number (NUMBER: its box as the frame
draws it, a unit of 0.042 of the page's height, three units wide at the foot's middle and 1.1 high
from 0.1 up), or when a page pixel that changed lies outside the new cell's box, MARGIN pixels
beyond it allowed for its selection marks. Prints the new cell's box.
"""
import sys

from ppm import read_ppm

MARGIN = 12
HALF = {"table_circle": ((0.56 * 478 + 32) / 848 / 2, (0.56 * 478 + 32) / 478 / 2), "notation_kb": (0.5, 1.0)}
_UNIT = 0.042 * 478
NUMBER = ((848 / 2 - 1.5 * _UNIT) / 848, 0.1 * _UNIT / 478, (848 / 2 + 1.5 * _UNIT) / 848, 1.1 * _UNIT / 478)
NOTATION = (2, 3, 4)  # its height its staves', no background however large
NAMES = {0: "text", 2: "keyboard notation", 5: "table", 6: "pointer", 7: "2D keyboard", 8: "2D guitar",
         9: "2D bass", 10: "shape"}


def box(b):
    return min(b[0], b[2]), min(b[1], b[3]), max(b[0], b[2]), max(b[1], b[3])


def overlap(a, b):
    w, h = min(a[2], b[2]) - max(a[0], b[0]), min(a[3], b[3]) - max(a[1], b[1])
    return w * h if w > 1e-6 and h > 1e-6 else 0.0


def main():
    kind_name = sys.argv[1]
    fx, fy, fw = (int(v) for v in sys.argv[4:7])
    fh = round(fw * 478 / 848)
    v = sys.argv[8:]
    cells = [(int(v[5 * i]), box([float(x) for x in v[5 * i + 1:5 * i + 5]])) for i in range(len(v) // 5)]
    name = lambda k: NAMES.get(k, "cell of kind %d" % k)
    for k, b in cells:
        if b[0] < -1e-6 or b[1] < -1e-6 or b[2] > 1 + 1e-6 or b[3] > 1 + 1e-6:
            print("Failure: after %s the %s at (%.3f, %.3f)-(%.3f, %.3f) leaves the page" % ((kind_name, name(k)) + b))
            sys.exit(1)
    kind, new = cells[-1]
    if overlap(new, NUMBER) > 0.0:
        print("Failure: the new %s (%s) at (%.3f, %.3f)-(%.3f, %.3f) lies over the slide's number at (%.3f, %.3f)-(%.3f, %.3f)"
              % ((name(kind), kind_name) + new + NUMBER))
        sys.exit(1)
    free = True
    for k, b in cells[:-1]:
        if (b[2] - b[0]) * (b[3] - b[1]) >= 0.5 and k not in NOTATION:
            continue  # a background, no cell's place
        if overlap(new, b) > 0.0:
            free = False
            half = HALF.get(kind_name)
            if half and new[2] - new[0] <= half[0] + 1e-3 and new[3] - new[1] <= half[1] + 1e-3:
                continue  # no place was free: made half its size first
            print("Failure: the new %s (%s) at (%.3f, %.3f)-(%.3f, %.3f) lies over the %s at (%.3f, %.3f)-(%.3f, %.3f)"
                  % ((name(kind), kind_name) + new + (name(k),) + b))
            sys.exit(1)
    w0, h0, before = read_ppm(sys.argv[2])
    w1, h1, after = read_ppm(sys.argv[3])
    if (w0, h0) != (w1, h1):
        print("Failure: the window changed its size between the shots")
        sys.exit(1)

    def pixels(b):
        return (fx + b[0] * fw - MARGIN, fy + (1 - b[3]) * fh - MARGIN, fx + b[2] * fw + MARGIN,
                fy + (1 - b[1]) * fh + MARGIN)

    allowed = [pixels(new)]
    outside, first = 0, None
    for y in range(fy, fy + fh):
        row = 3 * y * w0
        if before[row + 3 * fx:row + 3 * (fx + fw)] == after[row + 3 * fx:row + 3 * (fx + fw)]:
            continue
        for x in range(fx, fx + fw):
            i = row + 3 * x
            if before[i:i + 3] == after[i:i + 3]:
                continue
            if any(a[0] <= x <= a[2] and a[1] <= y <= a[3] for a in allowed):
                continue
            outside += 1
            first = first or (x, y)
    if outside > 0:
        print("Failure: the new %s (%s) at (%.3f, %.3f)-(%.3f, %.3f) drew %d pixels outside its box, the first at %s"
              % ((name(kind), kind_name) + new + (outside, first)))
        sys.exit(1)
    print("%s at (%.2f, %.2f)-(%.2f, %.2f)%s"
          % ((kind_name,) + new + ("" if free else " over a cell, at half its size",)))


if __name__ == "__main__":
    main()
