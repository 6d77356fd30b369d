#!/usr/bin/env python3
"""Reads the Preferences panel off a screenshot (PPM) of the main window: the panel's box lies about
the view's centre, 612 wide and 560 high with its top 290 above the centre, and its "Done" button
at X1 - 120 .. X1 - 24, Y0 + 34 .. Y0 + 54 (view pixels, y up). The view ends at the window's
bottom and starts under the menu bar, whose height is not known here: the rows searched cover a
bar of up to 40 pixels. The label's pixels are the panel's text grey 0.9 (230); the background
left of the button holds none. Prints the counts; exits 1 when the label is missing."""
import sys

from ppm import read_ppm_pixels


def grey_09(p):
    return all(222 <= c <= 238 for c in p) and max(p) - min(p) <= 6


def main(path):
    width, height, pixel = read_ppm_pixels(path)
    x1 = width // 2 + 306
    # Y0 + 34 and Y0 + 54 in window rows, for a view of the window's height less 0 to 40 pixels.
    rows = range(height - (height // 2 - 270 + 54) - 2, height - ((height - 40) // 2 - 270 + 34) + 2)
    label = sum(grey_09(pixel(x, y)) for y in rows for x in range(x1 - 120, x1 - 24))
    beside = sum(grey_09(pixel(x, y)) for y in rows for x in range(x1 - 230, x1 - 130))
    print(f"Done label grey pixels {label}, beside it {beside}")
    return 0 if label >= 8 and beside == 0 else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
