#!/usr/bin/env python3
"""Draws the program's icon: a lesson's slide, a beamed pair of notes on its staff, over a keyboard,
on a violet tile. Writes OUT/quirabelle.svg and, through rsvg-convert, OUT/quirabelle-N.png at each
size the desktop's icon theme keeps (16 to 512 pixels).

Usage: make-icon.py OUT
"""
import os
import shutil
import subprocess
import sys

SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)

TILE_TOP, TILE_BOTTOM = "#6a4cd6", "#3b2391"
PAPER, STAFF, NOTE, INK = "#fffaf0", "#c9bfe8", "#ff7a1a", "#241456"

# The staff's five lines, the card's left and right ends inset.
STAFF_TOP, STAFF_GAP, STAFF_LEFT, STAFF_RIGHT = 152, 30, 124, 388
# The keyboard under the card: seven white keys and the five black ones between them.
KEYS_LEFT, KEYS_TOP, KEY_WIDTH, KEYS_HEIGHT = 88, 364, 48, 84
BLACK_AFTER = (0, 1, 3, 4, 5)  # the white keys a black key follows (C D, F G A)


def staff():
    return "".join(
        f'<line x1="{STAFF_LEFT}" y1="{STAFF_TOP + i * STAFF_GAP}" x2="{STAFF_RIGHT}" '
        f'y2="{STAFF_TOP + i * STAFF_GAP}" stroke="{STAFF}" stroke-width="6" stroke-linecap="round"/>'
        for i in range(5))


def notes():
    # Two eighths a third apart, their stems up and joined by one beam.
    heads = ((206, 262), (318, 232))
    parts = []
    for x, y in heads:
        parts.append(f'<ellipse cx="{x}" cy="{y}" rx="31" ry="22" transform="rotate(-22 {x} {y})" fill="{NOTE}"/>')
    (x0, y0), (x1, y1) = heads
    stem0, stem1 = x0 + 26, x1 + 26
    top0, top1 = y0 - 124, y1 - 124
    parts.append(f'<rect x="{stem0 - 6}" y="{top0}" width="12" height="{y0 - top0 - 6}" fill="{NOTE}"/>')
    parts.append(f'<rect x="{stem1 - 6}" y="{top1}" width="12" height="{y1 - top1 - 6}" fill="{NOTE}"/>')
    parts.append(f'<polygon points="{stem0 - 6},{top0} {stem1 + 6},{top1} {stem1 + 6},{top1 + 30} '
                 f'{stem0 - 6},{top0 + 30}" fill="{NOTE}"/>')
    return "".join(parts)


def keyboard():
    right = KEYS_LEFT + 7 * KEY_WIDTH
    parts = [f'<path d="M{KEYS_LEFT},{KEYS_TOP} H{right} V{KEYS_TOP + KEYS_HEIGHT - 18} '
             f'Q{right},{KEYS_TOP + KEYS_HEIGHT} {right - 18},{KEYS_TOP + KEYS_HEIGHT} '
             f'H{KEYS_LEFT + 18} Q{KEYS_LEFT},{KEYS_TOP + KEYS_HEIGHT} {KEYS_LEFT},{KEYS_TOP + KEYS_HEIGHT - 18} Z" '
             f'fill="{PAPER}"/>']
    for i in range(1, 7):
        x = KEYS_LEFT + i * KEY_WIDTH
        parts.append(f'<line x1="{x}" y1="{KEYS_TOP}" x2="{x}" y2="{KEYS_TOP + KEYS_HEIGHT}" '
                     f'stroke="{INK}" stroke-width="4"/>')
    for i in BLACK_AFTER:
        x = KEYS_LEFT + (i + 1) * KEY_WIDTH - 14
        parts.append(f'<rect x="{x}" y="{KEYS_TOP}" width="28" height="50" rx="4" fill="{INK}"/>')
    return "".join(parts)


def svg():
    return (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        '<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">'
        '<defs><linearGradient id="tile" x1="0" y1="0" x2="0" y2="1">'
        f'<stop offset="0" stop-color="{TILE_TOP}"/><stop offset="1" stop-color="{TILE_BOTTOM}"/>'
        '</linearGradient></defs>'
        '<rect x="24" y="24" width="464" height="464" rx="104" fill="url(#tile)"/>'
        '<rect x="88" y="114" width="336" height="232" rx="28" fill="#000000" opacity="0.2"/>'
        f'<rect x="88" y="104" width="336" height="232" rx="28" fill="{PAPER}"/>'
        f'{staff()}{notes()}{keyboard()}'
        '</svg>\n')


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    path = os.path.join(out, "quirabelle.svg")
    with open(path, "w", encoding="utf-8") as f:
        f.write(svg())
    rsvg = shutil.which("rsvg-convert")
    if not rsvg:
        sys.exit("make-icon.py: rsvg-convert (librsvg2-bin) is needed to draw the PNG sizes")
    for size in SIZES:
        subprocess.run([rsvg, "-w", str(size), "-h", str(size), "-o",
                        os.path.join(out, f"quirabelle-{size}.png"), path], check=True)


if __name__ == "__main__":
    main()
