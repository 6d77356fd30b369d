#!/usr/bin/env python3
"""Reads the Preferences panel off a screenshot (PPM) of the main window: its "Done" button lies at
X1 - 120 .. X1 - 24, Y0 + 34 .. Y0 + 54 of the panel's box (view pixels, y up). The box is given
as "X Y WIDTH HEIGHT" in window pixels (the place the program reports for box 7); without it, the
box lies about the view's centre, 612 wide and 560 high with its top 290 above the centre, and
as the view ends at the window's bottom and starts under the menu bar, whose height is not known
here, the rows searched cover a bar of up to 40 pixels. The label's pixels are the panel's text
grey 0.9 (230); the background left of the button holds none. Prints the counts; exits 1 when the
label is missing."""
import sys

from ppm import read_ppm_pixels


def grey_09(p):
    return all(222 <= c <= 238 for c in p) and max(p) - min(p) <= 6


def main(path, box=None):
    width, height, pixel = read_ppm_pixels(path)
    if box:
        bx, by, bw, bh = box
        x1 = bx + bw
        # Y0 + 54 and Y0 + 34 counted up from the box's bottom edge.
        rows = range(by + bh - 54 - 2, by + bh - 34 + 2)
    else:
        x1 = width // 2 + 306
        # Y0 + 34 and Y0 + 54 in window rows, for a view of the window's height less 0 to 40 pixels.
        rows = range(height - (height // 2 - 270 + 54) - 2, height - ((height - 40) // 2 - 270 + 34) + 2)
    label = sum(grey_09(pixel(x, y)) for y in rows for x in range(x1 - 120, x1 - 24))
    beside = sum(grey_09(pixel(x, y)) for y in rows for x in range(x1 - 230, x1 - 130))
    print(f"Done label grey pixels {label}, beside it {beside}")
    return 0 if label >= 8 and beside == 0 else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], [int(v) for v in sys.argv[2:6]] if len(sys.argv) >= 6 else None))
