#!/usr/bin/env python3
"""Compares two pictures of the same open menu: the check column (the left 28 pixels) must differ,
and only within one row's height (at most 40 pixels from the first differing line to the last).
Prints the range of differing rows; exits 1 when the column is the same or differs over more."""
import sys

from ppm import read_ppm_pixels


def main():
    w0, h0, a = read_ppm_pixels(sys.argv[1])
    w1, h1, b = read_ppm_pixels(sys.argv[2])
    if (w0, h0) != (w1, h1):
        print(f"sizes differ: {w0}x{h0} and {w1}x{h1}")
        return 1
    rows = [y for y in range(h0) if any(a(x, y) != b(x, y) for x in range(min(28, w0)))]
    if not rows:
        print("no row of the check column changed")
        return 1
    print(f"{rows[0]}-{rows[-1]}")
    return 0 if rows[-1] - rows[0] <= 40 else 1


if __name__ == "__main__":
    sys.exit(main())
