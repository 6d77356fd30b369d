#!/usr/bin/env python3
"""Reads the keys a 2D keyboard lights in pictures (a movie's frames, a screenshot) and compares
them with a chord's notes. Usage:
    keyboard_check.py X0 Y0 X1 Y1 PICTURE=NOTES ...
The keyboard is looked for in the box X0 Y0 X1 Y1 (pixels, from the top left) of each picture;
NOTES are the chord's note letters from its lowest, "A C E" for A minor from A4. The white keys
are the light (or lit) runs of the row below the black keys that parts the most of them; the
black keys are the dark runs above; a key is lit in a saturated blue or violet. The letters follow
from the black keys, as on any piano: no black key parts E from F nor B from C. Every note of the
chord must be a lit white key, in the chord's order from the left, and no other white key lit. Prints
each picture's lit keys; "Failure: ..." and status 1 when one differs."""
import sys

import numpy as np
from PIL import Image

LETTERS = "CDEFGAB"


def runs(flags):
    """(start, end) of each run of true flags, end excluded."""
    found, start = [], None
    for x, on in enumerate(list(flags) + [False]):
        if on and start is None:
            start = x
        elif not on and start is not None:
            found.append((start, x))
            start = None
    return found


def read(path, box):
    """The lit white keys' letters from the left, the number of white keys and the row read; or a
    text saying what was not found."""
    x0, y0, x1, y1 = box
    rgb = np.asarray(Image.open(path).convert("RGB")).astype(int)[y0:y1, x0:x1]
    r, g, b = rgb[..., 0], rgb[..., 1], rgb[..., 2]
    white = np.minimum(np.minimum(r, g), b) >= 215
    lit = (b >= 150) & (b - r >= 60)
    dark = np.maximum(np.maximum(r, g), b) <= 90
    keys = [[k for k in runs(white[y] | lit[y]) if k[1] - k[0] >= 4] for y in range(rgb.shape[0])]
    low = max(range(rgb.shape[0]), key=lambda y: (len(keys[y]), y))
    whites = keys[low]
    if len(whites) < 7:
        return "no keyboard (%d keys in a row)" % len(whites)
    bounds = [(whites[i][1] + whites[i + 1][0]) // 2 for i in range(len(whites) - 1)]

    # A black key is wider than the line between two white keys.
    def parted(y):
        return [int(dark[y, max(0, x - 6):x + 7].sum()) >= 4 for x in bounds]

    # Up from the white keys' row, the first row whose black keys leave the boundaries unparted as
    # a piano's do, three keys and four keys apart in turn (the rows just under the black keys'
    # ends, and the keyboard's dark top band, part all or none).
    c_at = None
    for y in range(low - 1, max(0, low - 200), -1):
        gaps = [i for i, on in enumerate(parted(y)) if not on]
        steps = [gaps[k + 1] - gaps[k] for k in range(len(gaps) - 1)]
        if len(gaps) < 2 or any(step not in (3, 4) for step in steps) or any(a == b for a, b in zip(steps, steps[1:])):
            continue
        # E|F is followed by B|C four keys on, B|C by E|F three keys on.
        e_at = gaps[0] if steps[0] == 4 else gaps[1]
        c_at = (e_at - 2) % 7
        break
    if c_at is None:
        return "no octave pattern in the black keys over the %d white keys" % len(whites)
    letters = [LETTERS[(i - c_at) % 7] for i, (s, e) in enumerate(whites) if lit[low, (s + e) // 2]]
    return letters, len(whites), low + y0


def main():
    box = tuple(int(v) for v in sys.argv[1:5])
    failed = False
    for arg in sys.argv[5:]:
        path, notes = arg.split("=", 1)
        got = read(path, box)
        if isinstance(got, str):
            print("Failure: %s shows %s" % (path, got))
            failed = True
            continue
        letters, n, row = got
        want = notes.split()
        if letters != want:
            print("Failure: %s lights %s of its %d white keys (the row at %d), not the chord's %s" %
                  (path, " ".join(letters) or "none", n, row, notes))
            failed = True
        else:
            print("%s lights %s of its %d white keys" % (path, " ".join(letters), n))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
