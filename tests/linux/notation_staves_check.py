#!/usr/bin/env python3
"""Reads two screenshots (binary PPM) of a page whose notation cell is drawn in red, before and
after a staff was added: the second holds five more staff lines than the first, and the new ones
are evenly spaced. With --score KIND... PPM: the cell of a score shows one staff of five lines for
each KIND given (treble, bass), top to bottom, its clef of that kind. In the second, the staves of the group are joined by a brace: the staves' red
ink left of the staff lines' start (none of the skin's own light grey, which stood white on a light
page), narrow, about as tall as the staves, while each staff's clef shows its red ink in the header
where the lines start. Prints a summary, or "Failure: ..." with status 1."""
import sys

from notation_page_check import red_of, staff_lines, staff_rows
from ppm import read_ppm


def light_of(width, pixels, x, y):
    """Whether the pixel is bright ink of the skin's own light grey, not the page's grey or the red."""
    i = 3 * (y * width + x)
    r, g, b = pixels[i], pixels[i + 1], pixels[i + 2]
    return min(r, g, b) > 185


def line_start(width, pixels, y):
    """The first column of the long red run of a staff line's row."""
    run = 0
    for x in range(width):
        run = run + 1 if red_of(width, pixels, x, y) else 0
        if run >= width // 8:
            return x - run + 1
    return width


def check_brace(width, height, pixels, earlier=None):
    lines = staff_lines(width, height, pixels)
    if len(lines) < 10:
        return "Failure: %d staff lines, not two staves to join" % len(lines)
    staves = [lines[i:i + 5] for i in range(0, len(lines) - len(lines) % 5, 5)]
    start = min(line_start(width, pixels, l[len(l) // 2]) for l in lines)
    top, bottom = lines[0][0], lines[-1][-1]
    # Each staff's clef: red ink off the line rows in the square the header gives it.
    for k, staff in enumerate(staves):
        rows = {y for l in staff for y in l}
        h = staff[-1][-1] - staff[0][0]
        ink = sum(1 for y in range(staff[0][0] - h // 2, staff[-1][-1] + h // 2) if y not in rows
                  for x in range(start, min(width, start + h)) if red_of(width, pixels, x, y))
        if ink < 2 * h:
            return "Failure: staff %d shows %d red pixels of its clef at x %d..%d: the clef is covered" % (
                k + 1, ink, start, start + h)
    # The braces: red ink beside the staves (one a group), from their first line's start back to 150 pixels left.
    # Pixels already there, alike, before the staff came belong to the scene behind the page (the
    # slide's 3D instrument), not to the brace.
    xs, ys, light = [], [], []
    # Only the staves' own rows: the chord diagrams above them are light too.
    for y in range(max(0, top - 4), min(height, bottom + 5)):
        for x in range(max(0, start - 150), start - 1):
            i = 3 * (y * width + x)
            if earlier is not None and earlier[i:i + 3] == pixels[i:i + 3]:
                continue
            if red_of(width, pixels, x, y):
                xs.append(x)
                ys.append(y)
            elif light_of(width, pixels, x, y):
                light.append((x, y))
    if not xs:
        return "Failure: no brace of the staves' red left of the staves starting at x %d" % start
    if light:
        return "Failure: %d light pixels beside the staves at x %d..%d: a brace not in the staves' ink" % (
            len(light), min(p[0] for p in light), max(p[0] for p in light))
    if max(xs) - min(xs) + 1 > 26:
        return "Failure: the brace at x %d..%d is %d pixels wide, not a brace's column" % (
            min(xs), max(xs), max(xs) - min(xs) + 1)
    if max(ys) - min(ys) < 0.8 * (bottom - top):
        return "Failure: the brace's rows %d..%d do not span the staves' %d..%d" % (min(ys), max(ys), top, bottom)
    return None


def clef_kinds(width, height, pixels):
    """The staves of a score's cell, top to bottom, each (its five line rows, the kind of clef its
    header's red ink shows): a treble clef reaches a line spacing and more below the bottom line and
    above the top one; a bass clef stays about the staff, clear of its bottom line."""
    lines = staff_rows(width, height, pixels)
    if len(lines) < 2:
        return None, "%d staff lines" % len(lines)
    # A staff's lines lie a spacing apart; the gap to the next staff is wider.
    spacing = sorted(b - a for a, b in zip(lines, lines[1:]))[(len(lines) - 1) // 2]
    groups = [[lines[0]]]
    for a, y in zip(lines, lines[1:]):
        if y - a > 1.8 * spacing:
            groups.append([y])
        else:
            groups[-1].append(y)
    staves = []
    for staff in groups:
        if len(staff) != 5:
            return None, "a staff of %d lines at %s, not five" % (len(staff), staff)
        space = (staff[-1] - staff[0]) / 4.0
        mid = int(staff[2])
        start = line_start(width, pixels, mid)
        rows = set()
        for l in staff:
            rows.update((int(l) - 1, int(l), int(l) + 1))
        ys = [y for y in range(max(0, int(staff[0] - 3 * space)), min(height, int(staff[-1] + 3 * space)))
              for x in range(start, min(width, start + int(4 * space))) if y not in rows and red_of(width, pixels, x, y)]
        if not ys:
            return None, "no clef ink at the start of the staff at %s" % staff
        # y grows downwards: the clef's lowest ink against the bottom line, its highest against the top.
        below, above = (max(ys) - staff[-1]) / space, (staff[0] - min(ys)) / space
        if below > 0.8 and above > 0.8:
            kind = "treble"
        elif below < -0.1 and above < 1.0:
            kind = "bass"
        else:
            kind = "unclear (%.1f spaces below, %.1f above)" % (below, above)
        staves.append((staff, kind))
    return staves, None


def main_score():
    """--score KIND... PPM: the cell shows one staff a kind given, each with its clef."""
    width, height, pixels = read_ppm(sys.argv[-1])
    staves, failure = clef_kinds(width, height, pixels)
    if failure:
        print("Failure: " + failure)
        return 1
    wanted = sys.argv[2:-1]
    kinds = [kind for _, kind in staves]
    if kinds != wanted:
        print("Failure: the staves' clefs read %s, not %s (staves at %s)" % (kinds, wanted, [s for s, _ in staves]))
        return 1
    print("%d staves with the clefs %s" % (len(staves), ", ".join(kinds)))
    return 0


def main():
    if sys.argv[1] == "--score":
        return main_score()
    shot_before = read_ppm(sys.argv[1])
    before = staff_rows(*shot_before)
    width, height, pixels = read_ppm(sys.argv[2])
    after = staff_rows(width, height, pixels)
    if len(after) < len(before) + 5:
        print("Failure: %d staff lines after the new staff (%s), %d before: no new staff of five lines"
              % (len(after), after, len(before)))
        return 1
    same_size = shot_before[0] == width and shot_before[1] == height
    failure = check_brace(width, height, pixels, shot_before[2] if same_size else None)
    if failure:
        print(failure)
        return 1
    print("%d staff lines before, %d after, joined by a brace with their clefs in view" % (len(before), len(after)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
