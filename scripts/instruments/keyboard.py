"""The 3D keyboard's template drawing, kb_a_piano.svg.

One octave of key outlines seen from above (C1 to B1), the side profiles of a black key and of the
two parts of a white key, a note dot, and the case, as named groups the keyboard generator looks
up. Group ids use underscores for the spaces of the names ("top_key_C_1" is "top key C 1").

Layout, in drawing units (the reader scales the whole drawing to the scene's grid):
- the page's x runs across the keyboard (low notes left); the page's y is the scene's z, from the
  front of the keys (small y) to the back;
- side views lie on their side left of the keyboard: a side profile's distance right of the "side
  pivot" mark is its height once stood up, its page y its depth, shared with the top views.
"""

import os

WHITE = 23.5                      # width of a white key
OCTAVE = 7 * WHITE                # W: the octave, from "top key C 2" to "top key B 1"
BLACK = 13.7                      # width of a black key
FRONT = 55.0                      # depth of a white key's front part (full width)
LENGTH = 150.0                    # depth of a white key
WHITE_HEIGHT = 12.0
BLACK_HEIGHT = 22.0
# Left edges of the black keys, set off from the white keys' joins as pianos are.
BLACK_LEFT = {1: WHITE - BLACK * 2 / 3, 3: 2 * WHITE - BLACK / 3, 6: 4 * WHITE - BLACK * 2 / 3,
              8: 5 * WHITE - BLACK / 2, 10: 6 * WHITE - BLACK / 3}
WHITE_PITCHES = [(0, "C"), (2, "D"), (4, "E"), (5, "F"), (7, "G"), (9, "A"), (11, "B")]
SHARP_NAMES = {1: "C", 3: "D", 6: "F", 8: "G", 10: "A"}

PIVOT = (-190.0, 75.0)            # the side views' pivot: height 0 at its x
DOT_RADIUS = 4.0
CASE_MARGIN = 6.0
HANDLE = 54.0


def _fmt(v):
    return ("%.4f" % v).rstrip("0").rstrip(".")


def _polygon(points):
    return '<polygon points="%s"/>' % " ".join("%s,%s" % (_fmt(x), _fmt(y)) for x, y in points)


def _polyline(points):
    return '<polyline fill="none" points="%s"/>' % " ".join("%s,%s" % (_fmt(x), _fmt(y)) for x, y in points)


def _rect(x0, y0, x1, y1):
    return _polygon([(x0, y0), (x1, y0), (x1, y1), (x0, y1)])


def _group(name, elements):
    return '<g id="%s">%s</g>' % (name.replace(" ", "_"), "".join(elements))


def _side(height0, height1, depth0, depth1):
    """A side profile from height0 to height1 and depth0 to depth1, lying on its side."""
    px = PIVOT[0]
    return _rect(px + height0, depth0, px + height1, depth1)


def key_outlines():
    """(name, x0, x1, z0, z1) of the 19 top outlines, in the generator's order."""
    rows = []
    for pitch in range(12):
        if pitch in SHARP_NAMES:
            x0 = BLACK_LEFT[pitch]
            rows.append(("top key %s sharp" % SHARP_NAMES[pitch], x0, x0 + BLACK, FRONT, LENGTH))
            continue
        index = [p for p, _ in WHITE_PITCHES].index(pitch)
        name = WHITE_PITCHES[index][1]
        x0, x1 = index * WHITE, (index + 1) * WHITE
        # The back part lies between the black keys beside it.
        back0 = BLACK_LEFT[pitch - 1] + BLACK if pitch - 1 in BLACK_LEFT else x0
        back1 = BLACK_LEFT[pitch + 1] if pitch + 1 in BLACK_LEFT else x1
        rows.append(("top key %s 1" % name, x0, x1, 0.0, FRONT))
        rows.append(("top key %s 2" % name, back0, back1, FRONT, LENGTH))
    return rows


def dot_centres():
    """The twelve dot positions, one a key, in pitch order (also left to right)."""
    centres = []
    for pitch in range(12):
        if pitch in BLACK_LEFT:
            centres.append((BLACK_LEFT[pitch] + BLACK / 2, FRONT + 25.0))
        else:
            index = [p for p, _ in WHITE_PITCHES].index(pitch)
            centres.append(((index + 0.5) * WHITE, FRONT / 2))
    return centres


def svg_text():
    groups = []
    for name, x0, x1, z0, z1 in key_outlines():
        groups.append(_group(name, [_rect(x0, z0, x1, z1)]))
    groups.append(_group("top dot notes", ['<circle cx="%s" cy="%s" r="%s"/>' % (_fmt(x), _fmt(y), _fmt(DOT_RADIUS))
                                           for x, y in dot_centres()]))
    groups.append(_group("side pivot", ['<circle cx="%s" cy="%s" r="2"/>' % (_fmt(PIVOT[0]), _fmt(PIVOT[1]))]))
    groups.append(_group("side angle up", [_polyline([(PIVOT[0] - 20, 10), (PIVOT[0] - 10, 20)])]))
    groups.append(_group("side angle down", [_polyline([(PIVOT[0] - 20, 30), (PIVOT[0] - 10, 20)])]))
    groups.append(_group("side key black", [_side(0.0, BLACK_HEIGHT, FRONT, LENGTH)]))
    groups.append(_group("side key white 1", [_side(0.0, WHITE_HEIGHT, 0.0, FRONT)]))
    groups.append(_group("side key white 2", [_side(0.0, WHITE_HEIGHT, FRONT, LENGTH)]))
    # The dot's half profile, drawn as the generator turns it: across is its radius, the page's up
    # its height (a low dome).
    dx, dy = -150.0, 200.0
    groups.append(_group("side dot note", [_polyline([(dx, dy - 3.0), (dx + 2.5, dy - 2.8), (dx + 4.0, dy - 1.5),
                                                      (dx + 4.0, dy)])]))
    groups.append(_group("side case base", [_side(-8.0, 0.0, -CASE_MARGIN, LENGTH + CASE_MARGIN)]))
    groups.append(_group("side case handle", [_side(-8.0, 30.0, -CASE_MARGIN, LENGTH + CASE_MARGIN)]))
    groups.append(_group("top case base", [_rect(-CASE_MARGIN, -CASE_MARGIN, OCTAVE + CASE_MARGIN,
                                                 LENGTH + CASE_MARGIN)]))
    groups.append(_group("top case handle l", [_rect(-CASE_MARGIN - HANDLE, -CASE_MARGIN, -CASE_MARGIN,
                                                     LENGTH + CASE_MARGIN)]))
    groups.append(_group("top case handle r", [_rect(OCTAVE + CASE_MARGIN, -CASE_MARGIN,
                                                     OCTAVE + CASE_MARGIN + HANDLE, LENGTH + CASE_MARGIN)]))
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" viewBox="-260 -20 520 240" width="520" height="240">\n'
            '<g id="kb_template" fill="none" stroke="black" stroke-width="0.5">%s</g>\n</svg>\n' % "".join(groups))


def write_keyboard(out_dir):
    """Writes kb_a_piano.svg into the folder; returns its path."""
    os.makedirs(out_dir, exist_ok=True)
    path = os.path.join(out_dir, "kb_a_piano.svg")
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(svg_text())
    os.replace(tmp, path)
    return path
