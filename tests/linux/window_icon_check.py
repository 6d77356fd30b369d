#!/usr/bin/env python3
"""Whether a window's icon (its _NET_WM_ICON property as `xprop -notype 32c` prints it: width,
height, then that many ARGB pixels, for each size) holds the picture of a PNG at the PNG's size,
each channel within 2 of the file's where the file's pixel is not transparent (Qt's scaling and
premultiplying round by one). Prints the sizes the window carries; exit 1 when none matches.

Usage: window_icon_check.py XPROP_OUTPUT ICON.png
"""
import sys

from PIL import Image


def icons(text):
    values = [int(v) for v in text.split("=", 1)[1].replace(",", " ").split()]
    while len(values) >= 2:
        width, height = values[0], values[1]
        yield width, height, values[2:2 + width * height]
        values = values[2 + width * height:]


def matches(pixels, picture):
    for argb, (r, g, b, a) in zip(pixels, picture.getdata()):
        if a == 0:
            continue
        got = ((argb >> 16) & 255, (argb >> 8) & 255, argb & 255, (argb >> 24) & 255)
        if any(abs(x - y) > 2 for x, y in zip(got, (r, g, b, a))):
            return False
    return True


def main():
    text = open(sys.argv[1], encoding="ascii").read()
    picture = Image.open(sys.argv[2]).convert("RGBA")
    sizes = []
    found = False
    for width, height, pixels in icons(text):
        sizes.append(f"{width}x{height}")
        if (width, height) == picture.size and len(pixels) == width * height:
            found = found or matches(pixels, picture)
    print("window icon sizes:", " ".join(sizes) or "none")
    return 0 if found else 1


if __name__ == "__main__":
    sys.exit(main())
