#!/usr/bin/env python3
"""The guitar and bass template drawings, and the plain shapes of the other models.

Each drawing holds the instrument twice: its top view, and below it its side view, both along x
(the headstock at small x, the body at large x), so that a quarter turn about x through the "side
pivot" mark stands the side view up over the top view. Group ids are the generator's template
names with "_" for blanks. Frets lie where equal temperament puts them, L(1 - 2^(-n/12)) from the
nut for a scale length L.

Drawing units are millimetres, at the published proportions of each family (a dreadnought's 508 mm
body, 397 mm lower bout, 292 upper, 273 waist; a classical's 365 mm lower bout and 85 mm sound hole;
electric bodies of about 330 x 450 mm; 645, 650, 648 and 864 mm scales). Every drawing also holds
the same page frame, PAGE wide, which is its largest extent: the reader scales a drawing by its
largest extent, so every model comes out at one scale and a bass is longer than a guitar.
"""
import math
import os

PAGE = (1400.0, 900.0)  # the page frame every drawing holds, in mm
NUT_X = 260.0           # the nut's place along x
CZ = 280.0              # the neck's centre line in the top view
SIDE_DZ = 440.0         # how far below the top view the side view is drawn (its height-0 line)
FRET_PATHS = 24         # fret path templates (the generator blends the first and the last)
OUTLINE_SEGMENTS = 32   # cubic segments of a body outline (and of its sound hole, which matches it)


def fret_x(n, scale):
    return NUT_X + scale * (1.0 - 2.0 ** (-n / 12.0))


def fmt(v):
    return ("%.3f" % v).rstrip("0").rstrip(".")


def polyline(pts, closed=False):
    d = "M " + " L ".join("%s,%s" % (fmt(x), fmt(y)) for x, y in pts)
    return d + (" Z" if closed else "")


def bezier_loop(pts):
    """A closed smooth loop through the points, as cubic segments (Catmull-Rom handles)."""
    n = len(pts)
    d = "M %s,%s" % (fmt(pts[0][0]), fmt(pts[0][1]))
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6.0, p1[1] + (p2[1] - p0[1]) / 6.0)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6.0, p2[1] - (p3[1] - p1[1]) / 6.0)
        d += " C %s,%s %s,%s %s,%s" % tuple(fmt(v) for v in (*c1, *c2, *p2))
    return d + " Z"


def ellipse_pts(cx, cy, rx, ry, n=12):
    return [(cx + rx * math.cos(2 * math.pi * i / n), cy + ry * math.sin(2 * math.pi * i / n)) for i in range(n)]


def circle(cx, cy, r, n=8):
    return bezier_loop(ellipse_pts(cx, cy, r, r, n))


# ---- Smooth outlines ----------------------------------------------------------------------------

def catmull(pts, per=16):
    """The closed Catmull-Rom curve through the points, sampled densely."""
    out = []
    n = len(pts)
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        for k in range(per):
            t = k / per
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * (2 * p1[j] + (-p0[j] + p2[j]) * t + (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * t2
                                    + (-p0[j] + 3 * p1[j] - 3 * p2[j] + p3[j]) * t3) for j in range(2)))
    return out


def resample(poly, n):
    """n points evenly spaced by arc length along the closed polygon, from its first point."""
    lengths = [math.dist(poly[i], poly[(i + 1) % len(poly)]) for i in range(len(poly))]
    total = sum(lengths)
    out, i, acc = [], 0, 0.0
    for k in range(n):
        target = total * k / n
        while acc + lengths[i] < target:
            acc += lengths[i]
            i += 1
        t = (target - acc) / lengths[i] if lengths[i] else 0.0
        a, b = poly[i], poly[(i + 1) % len(poly)]
        out.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t))
    return out


def fitted(pts, length, width, n=OUTLINE_SEGMENTS):
    """The smooth closed outline through the key points (u along the body from its neck end, v
    across it from the neck's centre line), scaled to the length along u and the width across v."""
    dense = catmull(pts)
    u0 = min(p[0] for p in dense)
    u1 = max(p[0] for p in dense)
    v0 = min(p[1] for p in dense)
    v1 = max(p[1] for p in dense)
    su, sv = length / (u1 - u0), width / (v1 - v0)
    vc = 0.5 * (v0 + v1)
    return resample([((u - u0) * su, (v - vc) * sv) for u, v in dense], n)


def mirrored(half):
    """A symmetric outline from its half: neck end (v 0) to tail (v 0) along +v."""
    return half + [(u, -v) for u, v in reversed(half[1:-1])]


def width_at(poly, u):
    """The outline's lateral extent (vmin, vmax) across the line at u."""
    hits = []
    n = len(poly)
    for i in range(n):
        (ua, va), (ub, vb) = poly[i], poly[(i + 1) % n]
        if (ua - u) * (ub - u) <= 0 and ua != ub:
            hits.append(va + (vb - va) * (u - ua) / (ub - ua))
    return (min(hits), max(hits)) if hits else (0.0, 0.0)


def radial(centre, through, shape):
    """The points of a closed shape (dense polygon around the centre) in the directions of the
    given outline's points from the centre: a hole with as many points as its outline, point k
    facing outline point k, so that the end cap's rings lead straight from one to the other."""
    cx, cy = centre
    angles = [math.atan2(y - cy, x - cx) for x, y in shape]
    out = []
    for x, y in through:
        a = math.atan2(y - cy, x - cx)
        best, bi = 9.0, 0
        for i, b in enumerate(angles):
            dd = abs(math.atan2(math.sin(a - b), math.cos(a - b)))
            if dd < best:
                best, bi = dd, i
        out.append(shape[bi])
    return out


def round_rect(cx, cy, hx, hy, r, n=20):
    """A rounded rectangle (half extents hx, hy, corner radius r) as n points at even angles."""
    ix, iy = hx - r, hy - r
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        ca, sa = math.cos(a), math.sin(a)
        lo, hi = 0.0, 2.0 * max(hx, hy)
        for _ in range(40):
            m = 0.5 * (lo + hi)
            ex, ey = max(0.0, abs(m * ca) - ix), max(0.0, abs(m * sa) - iy)
            lo, hi = (m, hi) if math.hypot(ex, ey) < r else (lo, m)
        pts.append((cx + lo * ca, cy + lo * sa))
    # Evenly spaced along the outline, so that a long narrow one keeps points round its ends.
    return pts if n >= 360 else resample(round_rect(cx, cy, hx, hy, r, 720), n)


# ---- The families' outlines (key points, then fitted) -------------------------------------------

# Half outlines of the acoustic bodies, neck end to tail along one side.
DREADNOUGHT = [(0, 0), (2, 45), (9, 88), (24, 120), (50, 138), (97, 146), (150, 141), (213, 136.5), (268, 148),
               (318, 178), (366, 198.5), (418, 190), (462, 160), (492, 108), (505, 52), (508, 0)]
CLASSICAL = [(0, 0), (2, 44), (10, 86), (28, 116), (56, 134), (98, 140), (150, 130), (206, 118.5), (258, 132),
             (306, 162), (350, 182.5), (398, 176), (440, 150), (469, 104), (482, 50), (485, 0)]
# Whole outlines of the electric bodies, from the neck's place round the bass side (+v), the tail
# and back along the treble side (-v).
S_STYLE = [(96, 0), (96, 28), (72, 34), (42, 44), (16, 58), (3, 74), (0, 88), (7, 101), (28, 111), (68, 119),
           (110, 132), (148, 146), (190, 140), (232, 130), (278, 142), (322, 160), (362, 165), (404, 157),
           (434, 132), (450, 92), (455, 45), (456, 0), (455, -45), (450, -92), (434, -132), (404, -157),
           (362, -165), (322, -160), (278, -140), (232, -126), (190, -132), (146, -140), (106, -132), (76, -120),
           (58, -108), (50, -96), (53, -84), (64, -66), (80, -46), (96, -32)]
SUPER_S = [(104, 0), (104, 28), (78, 33), (46, 41), (18, 54), (3, 68), (0, 80), (9, 92), (34, 103), (76, 114),
           (120, 130), (160, 146), (200, 140), (238, 130), (280, 142), (324, 160), (362, 165), (404, 157),
           (434, 132), (450, 92), (455, 45), (456, 0), (455, -45), (450, -92), (434, -132), (404, -157),
           (362, -165), (320, -158), (278, -138), (238, -124), (198, -130), (156, -138), (116, -130), (84, -118),
           (62, -104), (50, -90), (52, -78), (66, -62), (86, -46), (104, -33)]
T_STYLE = [(24, 0), (24, 28), (12, 34), (3, 48), (0, 70), (4, 100), (14, 122), (34, 138), (70, 148), (120, 152),
           (170, 150), (220, 146), (270, 152), (320, 160), (365, 165), (405, 158), (435, 135), (450, 95), (455, 45),
           (456, 0), (455, -45), (450, -95), (435, -135), (405, -158), (365, -165), (320, -162), (270, -158),
           (220, -150), (176, -140), (142, -122), (120, -98), (104, -70), (88, -48), (64, -34), (40, -29), (24, -28)]
SINGLE_CUT = [(40, 0), (40, 28), (30, 36), (16, 52), (6, 74), (4, 100), (12, 124), (30, 140), (60, 150), (100, 150),
              (150, 140), (200, 132), (250, 140), (300, 156), (345, 165), (390, 160), (425, 140), (447, 105),
              (455, 55), (456, 0), (455, -55), (447, -105), (425, -140), (390, -160), (345, -165), (300, -158),
              (255, -145), (210, -138), (170, -138), (130, -138), (98, -132), (74, -120), (60, -104), (56, -88),
              (54, -70), (50, -52), (45, -36), (41, -28)]
_DC_HALF = [(70, 0), (70, 28), (56, 40), (34, 56), (18, 76), (14, 96), (22, 116), (44, 134), (80, 144), (130, 142),
            (180, 132), (230, 130), (280, 146), (330, 162), (372, 165), (410, 154), (437, 128), (452, 88), (456, 40),
            (456, 0)]
DOUBLE_CUT = _DC_HALF + [(u, -v) for u, v in reversed(_DC_HALF[1:-1])]
P_BASS = [(95, 0), (95, 26), (78, 34), (50, 46), (20, 60), (3, 74), (0, 88), (6, 100), (24, 108), (56, 114),
          (100, 124), (150, 142), (196, 138), (240, 128), (290, 140), (338, 160), (380, 168), (424, 160),
          (456, 136), (474, 96), (480, 46), (481, 0), (480, -46), (474, -96), (456, -136), (424, -160), (380, -168),
          (336, -162), (288, -142), (244, -128), (200, -134), (156, -142), (118, -136), (92, -124), (74, -112),
          (66, -98), (70, -84), (80, -66), (90, -48), (95, -34)]
# The offset waist: the bass side's waist lies further forward and deeper than the treble side's.
J_BASS = [(u, v - 10 * math.sin(math.pi * (u - 140) / 200) if v > 0 and 140 < u < 340 else
           v + 8 * math.sin(math.pi * (u - 200) / 200) if v < 0 and 200 < u < 400 else v) for u, v in P_BASS]
NECK_THROUGH = [(110, 0), (110, 26), (90, 30), (60, 36), (28, 42), (6, 48), (0, 58), (8, 72), (34, 86), (80, 102),
                (130, 122), (180, 138), (230, 134), (280, 142), (330, 158), (378, 166), (424, 160), (456, 138),
                (474, 98), (480, 48), (481, 0), (480, -48), (474, -98), (456, -138), (424, -160), (378, -166),
                (330, -160), (282, -142), (236, -128), (196, -134), (160, -140), (130, -134), (112, -118),
                (106, -98), (110, -78), (112, -56), (110, -36)]

# Headstock outlines: (distance from the nut toward the tip, v); "hn" is the neck's half width at
# the nut, filled in per model.
def headstock_pts(kind, hn, length):
    k = length / 190.0
    if kind == "acoustic":
        pts = [(0, hn), (12, hn + 4), (30, 36), (100, 40), (170, 43), (185, 38), (190, 20), (191, 0)]
        pts = pts + [(d, -v) for d, v in reversed(pts[:-1])]
    elif kind == "classical":
        pts = [(0, hn), (10, hn + 6), (22, 38), (175, 38), (185, 34), (192, 18), (188, 0)]
        pts = pts + [(d, -v) for d, v in reversed(pts[:-1])]
    elif kind == "open book":
        pts = [(0, hn), (15, hn + 8), (60, 40), (150, 46), (176, 42), (186, 26), (180, 0)]
        pts = pts + [(d, -v) for d, v in reversed(pts[:-1])]
    elif kind == "s":
        pts = [(0, hn), (25, hn + 10), (80, hn + 24), (150, hn + 38), (178, hn + 36), (190, hn + 18), (188, -4),
               (170, -14), (120, -14), (60, -hn - 2), (20, -hn - 4), (0, -hn)]
    elif kind == "t":
        pts = [(0, hn), (20, hn + 8), (150, hn + 16), (178, hn + 16), (188, hn + 6), (186, -6), (150, -16),
               (40, -hn - 4), (0, -hn)]
    else:  # "pointed": the super-S's drooped point
        pts = [(0, hn), (20, hn + 8), (120, hn + 22), (190, hn + 30), (186, hn + 18), (150, 0), (80, -hn - 2),
               (20, -hn - 4), (0, -hn)]
    return [(d * k if d > 20 else d, v) for d, v in pts]


def inside_range(poly, d):
    """The headstock's lateral extent at distance d from the nut."""
    return width_at(poly, d)


class Drawing:
    def __init__(self):
        self.groups = []

    def group(self, name, paths):
        self.groups.append((name, paths if isinstance(paths, list) else [paths]))

    def svg(self, width, height):
        out = ['<?xml version="1.0" encoding="UTF-8"?>',
               '<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">'
               % (fmt(width), fmt(height), fmt(width), fmt(height))]
        for name, paths in self.groups:
            out.append('  <g id="%s" fill="none" stroke="#202020" stroke-width="1">' % name.replace(" ", "_"))
            for d in paths:
                out.append('    <path d="%s"/>' % d)
            out.append("  </g>")
        out.append("</svg>")
        return "\n".join(out) + "\n"


# ---- The models ---------------------------------------------------------------------------------
# body: key points; L x W: the body's length and width; depth: the side's height (tail, neck end);
# joint_fret: the fret at the body's neck end (acoustics); tail: the saddle's distance from the
# tail (electrics); hole: a round sound hole (diameter, centre as a fraction of the body length
# from its neck end), a screen (across, along, fraction) or a tremolo's recess round the bridge
# (across, along), which the model table gives a floor; pickups: (kind, distance of its centre
# before the saddle); inlay: extruded "trapezoid" or "block" inlays where the model table has its
# inlays extruded, else dots; strap_top: strap buttons revolved about their top-view curves, as
# the model table has them for the single-cut.

ACOUSTIC = dict(kind="acoustic", body=mirrored(DREADNOUGHT), L=508.0, W=397.0, depth=(125.0, 100.0), scale=645.0,
                frets=20, joint_fret=14, hole=("round", 100.0, 0.28), head="acoustic", head_len=190.0, nut_w=43.0,
                w12=53.0, bridge_span=54.0, bridge="pin", pickups=[], knobs=0, inlays=[3, 5, 7, 9, 12, 15, 17])
CLASSICAL_M = dict(kind="classical", body=mirrored(CLASSICAL), L=485.0, W=365.0, depth=(100.0, 94.0), scale=650.0,
                   frets=19, joint_fret=12, hole=("round", 85.0, 0.315), head="classical", head_len=190.0, nut_w=52.0,
                   w12=62.0, bridge_span=58.0, bridge="tie", pickups=[], knobs=0, inlays=[])


def electric(body, head, pickups, strings=6, scale=648.0, frets=22, tail=110.0, knobs=3, carved=False, head_len=190.0,
             bridge="trem", hole=None, L=450.0, W=330.0, depth=45.0):
    nut_w = {6: 43.0, 7: 48.0, 8: 54.0}[strings]
    return dict(kind="electric", body=body, L=L, W=W, depth=(depth, depth), scale=scale, frets=frets, tail=tail,
                hole=hole, head=head, head_len=head_len, nut_w=nut_w, w12=nut_w + 9.0,
                bridge_span={6: 52.0, 7: 62.0, 8: 72.0}[strings], bridge=bridge, pickups=pickups, knobs=knobs,
                carved=carved, inlays=[3, 5, 7, 9, 12, 15, 17, 19, 21, 24])


def bass(body, pickups, knobs, L=490.0, W=340.0):
    return dict(kind="bass", body=body, L=L, W=W, depth=(45.0, 45.0), scale=864.0, frets=20, tail=78.0, hole=None,
                head="s", head_len=230.0, nut_w=42.0, w12=56.0, bridge_span=57.0, bridge="bass", pickups=pickups,
                knobs=knobs, carved=False, inlays=[3, 5, 7, 9, 12, 15, 17, 19])


SSS = [("single", 162.0), ("single", 96.0), ("single slant", 40.0)]
# On 24 frets the neck pickup sits just past the fretboard's end.
HSH = [("humbucker", 132.0), ("single", 88.0), ("humbucker", 42.0)]
HH = [("humbucker", 150.0), ("humbucker", 46.0)]
STRINGED_MODELS = {
    "gtr_a_martin_00028ec.svg": dict(ACOUSTIC, strings=6),
    "gtr_a_classical.svg": dict(CLASSICAL_M, strings=6),
    "gtr_e_fender_strat.svg": electric(S_STYLE, "s", SSS, frets=21),
    "gtr_e_fender_tele.svg": electric(T_STYLE, "t", [("plate single", 42.0), ("single", 160.0)], frets=21,
                                      tail=95.0, knobs=2, bridge="plate"),
    "gtr_e_gibson_lespaul.svg": dict(electric(SINGLE_CUT, "open book", HH, frets=22, tail=150.0, knobs=4, carved=True,
                                              bridge="stop", depth=50.0), inlay="trapezoid", strap_top=True),
    "gtr_e_ibanez_rg.svg": electric(SUPER_S, "pointed", HSH, frets=24, hole=("recess", 96.0, 74.0, None)),
    "gtr_e_charvel_sandimas.svg": electric(SUPER_S, "pointed", [("humbucker", 42.0)], frets=22, knobs=1),
    "gtr_e_ibanez_rg7420.svg": electric(SUPER_S, "pointed", HSH, strings=7, frets=24, head_len=210.0,
                                        hole=("recess", 104.0, 74.0, None)),
    "gtr_e_ibanez_rg8.svg": electric(SUPER_S, "pointed", [("humbucker", 132.0), ("humbucker", 42.0)], strings=8, scale=686.0, frets=24, head_len=240.0),
    "gtr_e_jackson_dominion.svg": dict(electric(DOUBLE_CUT, "open book", HH, frets=22, tail=140.0, knobs=4,
                                                bridge="stop"), inlay="trapezoid"),
    "bss_e_fender_precision.svg": bass(P_BASS, [("split", 150.0)], 2),
    "bss_e_fender_jazz.svg": bass(J_BASS, [("bass single", 150.0), ("bass single", 88.0)], 3, L=485.0, W=335.0),
    "bss_e_rickenbacker_4003.svg": dict(bass(NECK_THROUGH, [("bass single", 160.0), ("bass single", 70.0)], 4,
                                             L=490.0, W=345.0), inlay="block"),
    "gtr_e_tv_s.svg": electric(S_STYLE, "s", SSS, frets=21, hole=("screen", 110.0, 50.0, 0.91)),
    "gtr_e_tv_t.svg": electric(T_STYLE, "t", [("plate single", 42.0), ("single", 160.0)], frets=21, tail=95.0,
                               knobs=2, bridge="plate", hole=("screen", 110.0, 50.0, 0.91)),
}


def stringed(m, strings):
    """One guitar or bass: body, neck, headstock, frets, strings, dot notes and its hardware."""
    scale = m["scale"]
    d = Drawing()
    cz = CZ
    half_nut = m["nut_w"] / 2.0
    frets = m["frets"]
    bridge_x = NUT_X + scale
    # The fretboard ends a little past its last fret; the neck runs as far.
    neck_end = fret_x(frets, scale) + 7.0
    half_end = half_nut + (m["w12"] / 2.0 - half_nut) * (neck_end - NUT_X) / (scale / 2.0)
    # The body: its neck end at the joint fret for the acoustics, else its tail the given distance
    # behind the saddle.
    L = m["L"]
    if m["kind"] in ("acoustic", "classical"):
        body_x0 = fret_x(m["joint_fret"], scale)
    else:
        body_x0 = bridge_x + m["tail"] - L
    body_x1 = body_x0 + L
    outline = fitted(m["body"], L, m["W"])
    # Start the loop at the tail, on the centre line, whatever the key points' order.
    start = min(range(len(outline)), key=lambda i: (outline[i][0] - L) ** 2 + outline[i][1] ** 2)
    outline = outline[start:] + outline[:start]
    top_body = [(body_x0 + u, cz + v) for u, v in outline]

    # ---- top view ----
    d.group("top body", bezier_loop(top_body))
    hs = headstock_pts(m["head"], half_nut, m["head_len"])
    hs_dense = resample(catmull([(d_, v) for d_, v in hs], 12), 20)
    d.group("top headstock", bezier_loop([(NUT_X - d_, cz + v) for d_, v in hs_dense]))
    d.group("top neck", polyline([(NUT_X, cz - half_nut), (neck_end, cz - half_end), (neck_end, cz + half_end),
                                  (NUT_X, cz + half_nut)], True))
    hole = m.get("hole")
    hole_centre = None
    if hole:
        if hole[0] == "round":
            r = hole[1] / 2.0
            hole_centre = (body_x0 + hole[2] * L, cz)
            shape = ellipse_pts(hole_centre[0], cz, r, r, 720)
        elif hole[0] == "recess":
            # The floating tremolo's route: a pocket with a floor around the bridge.
            hole_centre = (bridge_x + 6.0, cz)
            shape = round_rect(hole_centre[0], cz, hole[2] / 2.0, hole[1] / 2.0, 12.0, 720)
        else:
            hole_centre = (body_x0 + hole[3] * L, cz)
            shape = round_rect(hole_centre[0], cz, hole[2] / 2.0, hole[1] / 2.0, 10.0, 720)
        d.group("top sound hole", bezier_loop(radial(hole_centre, top_body, shape)))
    # Frets across the fretboard, where equal temperament puts them.
    fret_lines = []
    for n in range(1, frets + 1):
        x = fret_x(n, scale)
        w = half_nut + (half_end - half_nut) * (x - NUT_X) / (neck_end - NUT_X) - 0.5
        fret_lines.append(polyline([(x, cz - w), (x, cz + w)]))
    d.group("top frets", fret_lines)
    # Strings: four points each, past the nut, at the nut, at the saddle and past it. String 1 is
    # the highest, on the treble side (-v).
    spread_nut = 2 * half_nut - 7.0
    spread_bridge = m["bridge_span"]

    def offsets(s):
        f = (s - (strings + 1) / 2.0) / max(1, strings - 1)
        return f * spread_nut, f * spread_bridge

    def string_v(s, x):
        a, b = offsets(s)
        return a + (b - a) * (x - NUT_X) / scale

    for s in range(1, strings + 1):
        off, off_b = offsets(s)
        pts = [(NUT_X - 30, cz + off * 1.05), (NUT_X, cz + off), (bridge_x, cz + off_b), (bridge_x + 20, cz + off_b)]
        d.group("top string pts %i" % s, [circle(x, y, 1.0) for x, y in pts])
        dots = []
        for n in range(0, 13):
            xa = fret_x(n - 1, scale) if n > 0 else NUT_X - 8
            xb = fret_x(n, scale) if n > 0 else NUT_X
            xm = (xa + xb) / 2.0
            dots.append(circle(xm, cz + string_v(s, xm), 2.5))
        d.group("top dot notes %i" % s, dots)

    # The treble side's free room behind the bridge for the knobs.
    def on_body(u, frac):
        lo, hi = width_at(outline, u)
        return body_x0 + u, cz + lo * frac

    n_knobs = m["knobs"]
    if n_knobs:
        knobs = []
        u0 = min((bridge_x - body_x0) - 40, L - 50 - 34 * (n_knobs - 1))
        knob_x = body_x0 + u0
        for i in range(n_knobs):
            x, y = on_body(u0 + 34 * i, 0.62 + 0.04 * i)
            knobs.append(circle(x, y, 9.0))
        d.group("top knobs", knobs)

    # ---- bridge and saddles ----
    bspan = spread_bridge / 2.0 + 8.0
    kind = m["bridge"]
    # Each piece: its x range along the strings, its half width across them, its height, and
    # whether its top outline is rounded.
    if kind == "pin":
        # A pin bridge: wings and a thicker middle, one saddle across the strings (a strip cut
        # into one piece a string, which the saddle stage builds) and a bridge pin behind each.
        pieces = [(-14, 18, 76, 8.0, True), (-12, 16, 42, 10.0, True)]
    elif kind == "tie":
        # A tie bridge: its base and the tie block behind the saddle.
        pieces = [(-12, 16, 92, 6.0, True), (4, 16, 40, 11.0, True)]
    elif kind == "plate":
        # The T-style's plate, the bridge pickup in it, and its back lip.
        pieces = [(-75, 18, 44, 2.0, False), (18, 26, 38, 8.0, False)]
    elif kind == "stop":
        # A bar bridge under the saddles and a stop tailpiece behind it.
        pieces = [(-5, 5, 41, 8.0, False), (42, 54, 44, 10.0, False)]
    else:
        # A tremolo or bass plate under the saddles and its tail block behind them.
        pieces = [(-12, 24, bspan, 2.0, False), (24, 34, bspan - 4, 7.0, False)]
    for i, (x0, x1, hw, _, round_) in enumerate(pieces):
        corners = [(bridge_x + x0, cz - hw), (bridge_x + x1, cz - hw), (bridge_x + x1, cz + hw), (bridge_x + x0, cz + hw)]
        d.group("top bridge %i" % (i + 1), bezier_loop(resample(catmull(corners, 6), 12)) if round_ else polyline(corners, True))
    bridge_h = (pieces[0][3], pieces[1][3])
    # Saddles: one under each string; for the acoustics they abut, one strip across the strings.
    for s in range(1, strings + 1):
        _, off_b = offsets(s)
        if kind in ("pin", "tie"):
            pitch = spread_bridge / max(1, strings - 1)
            y0, y1 = cz + off_b - pitch / 2.0, cz + off_b + pitch / 2.0
            sx = bridge_x - 1.5
            d.group("top saddle %i" % s, polyline([(sx, y0), (sx + 3, y0), (sx + 3, y1), (sx, y1)], True))
        else:
            w = 3.5 if m["kind"] != "bass" else 6.0
            d.group("top saddle %i" % s, polyline([(bridge_x - 4, cz + off_b - w), (bridge_x + 4, cz + off_b - w),
                                                   (bridge_x + 4, cz + off_b + w), (bridge_x - 4, cz + off_b + w)], True))
    if kind == "pin":
        d.group("top saddle pins", [circle(bridge_x + 9, cz + offsets(s)[1] * 0.96, 2.6) for s in range(1, strings + 1)])

    # ---- pickups ----
    pickup_defs = []  # (position, top outline points list of lists, case height, ring?)
    pos = 0
    for pk, before in m["pickups"]:
        pos += 1
        x = bridge_x - before
        if pk == "humbucker":
            hw = 35.0 + 5.0 * (strings - 6)
            cases = [round_rect(x, cz, 19.0, hw, 4.0)]
            height, ring = 9.0, m["bridge"] == "stop"
        elif pk in ("single", "single slant", "plate single"):
            cases = [round_rect(x, cz, 9.0, 42.0, 8.5)]
            if pk != "single":
                # Slanted toward the bridge on the treble side.
                a = math.radians(-10.0)
                cases = [[(x + (px - x) * math.cos(a) - (py - cz) * math.sin(a),
                           cz + (px - x) * math.sin(a) + (py - cz) * math.cos(a)) for px, py in cases[0]]]
            height, ring = 7.0, False
        elif pk == "split":
            # The split coil: the low strings' half nearer the neck, the high strings' nearer the bridge.
            cases = [round_rect(x - 10, cz + 15, 10.0, 27.0, 9.0), round_rect(x + 10, cz - 15, 10.0, 27.0, 9.0)]
            height, ring = 8.0, False
        else:
            cases = [round_rect(x, cz, 10.0, 46.0, 9.5)]
            height, ring = 8.0, False
        pickup_defs.append((pos, x, cases, height, ring))
        d.group("top pickup case %i" % pos, [bezier_loop(c) for c in cases])
        poles = []
        for s in range(1, strings + 1):
            v = string_v(s, x)
            px = x
            if pk == "split":
                px = x - 10 if v > 0 else x + 10
            poles.append(circle(px, cz + v, 2.4))
        d.group("top pickup poles %i" % pos, poles)
        if ring:
            hw = 35.0 + 5.0 * (strings - 6)
            d.group("top pickup ring %i" % pos, bezier_loop(round_rect(x, cz, 24.0, hw + 5.0, 6.0)))
            d.group("top ring hole %i" % pos, bezier_loop(round_rect(x, cz, 19.5, hw + 0.5, 4.0)))

    # Tuner poles on the headstock, one a string: in line along its wide side, or three a side.
    tuners = []
    in_line = m["head"] in ("s", "t", "pointed")
    hs_poly = [(d_, v) for d_, v in hs_dense]
    for i in range(strings):
        if in_line:
            dd = 40.0 + i * (m["head_len"] - 75.0) / max(1, strings - 1)
            lo, hi = inside_range(hs_poly, dd)
            tuners.append((NUT_X - dd, cz + hi - 9.0))
        else:
            per_side = (strings + 1) // 2
            j = i % per_side
            side = 1 if i < per_side else -1
            dd = 55.0 + j * (m["head_len"] - 80.0) / max(1, per_side - 1)
            lo, hi = inside_range(hs_poly, dd)
            tuners.append((NUT_X - dd, cz + (hi - 10.0 if side > 0 else lo + 10.0)))
    d.group("top tuner poles", [circle(x, y, 3.0) for x, y in tuners])
    front = min(top_body, key=lambda p: p[0])
    if m.get("strap_top"):
        # Revolved about their top-view curves: half profiles whose first and last points lie on
        # the button's axis, out of the tail and out of the front along the body's line.
        fx, fy = front
        d.group("top strap buttons", [polyline([(fx + 2, fy), (fx + 2, fy + 4.5), (fx - 4, fy + 4.5), (fx - 5, fy + 3),
                                                (fx - 6, fy)]),
                                      polyline([(body_x1 - 2, cz), (body_x1 - 2, cz + 4.5), (body_x1 + 4, cz + 4.5),
                                                (body_x1 + 5, cz + 3), (body_x1 + 6, cz)])])
    else:
        d.group("top strap buttons", [circle(front[0] + 5, front[1], 4.0), circle(body_x1 - 5, cz, 4.0)])
    inlay_frets = [n for n in m["inlays"] if n <= frets]
    if inlay_frets:
        inlays = []
        for n in inlay_frets:
            xa, xb = fret_x(n - 1, scale), fret_x(n, scale)
            xm = (xa + xb) / 2.0
            if m.get("inlay") in ("trapezoid", "block"):
                # Extruded inlays: the single-cut's trapezoids, the neck-through's blocks.
                hw = (half_nut + (half_end - half_nut) * (xm - NUT_X) / (neck_end - NUT_X)) * 0.72
                lx = (xb - xa) * 0.3
                narrow = 0.72 if m["inlay"] == "trapezoid" else 1.0
                inlays.append(polyline([(xm - lx, cz - hw * narrow), (xm + lx, cz - hw), (xm + lx, cz + hw),
                                        (xm - lx, cz + hw * narrow)], True))
            else:
                inlays.append(circle(xm, cz, 3.0))
        d.group("top pearl inlays", inlays)
    if hole_centre and hole[0] == "round":
        d.group("top chamber", circle(hole_centre[0], cz, hole[1] / 2.0))

    # ---- side view, below the top view ----
    # Heights are measured up from the body's back, on the pivot's line sz, and drawn up the page:
    # the pivot's quarter turn stands the back on the top view's plane, from which the body is
    # pushed up by its side profile's height.
    sz = cz + SIDE_DZ
    tail_depth, neck_depth = m["depth"]
    face = tail_depth                # the body's top face
    board = face + 28.0              # the fretboard's top at the nut

    def up(h):
        return sz - h

    def side_poly(pts, closed=False):
        return polyline([(x, up(h)) for x, h in pts], closed)

    # The body's side: for the acoustics deeper at the tail than at the neck, the back arched;
    # for the carved single-cut an arched top; else a slab with rounded edges.
    side = []
    n_side = 24
    for i in range(n_side + 1):
        t = i / n_side
        top = face
        if m.get("carved"):
            top = face - 10.0 + 10.0 * math.sin(math.pi * min(1.0, 0.15 + 0.85 * t)) ** 0.5
        side.append((body_x0 + L * t, top))
    back = []
    for i in range(n_side, -1, -1):
        t = i / n_side
        if m["kind"] in ("acoustic", "classical"):
            b = (tail_depth - neck_depth) * (1.0 - t) - 0.04 * tail_depth * math.sin(math.pi * t)
        else:
            b = 0.0
        back.append((body_x0 + L * t, b))
    low = min(h for _, h in back)
    back = [(x, h - low) for x, h in back]
    # Straight pieces, so that the profile's box (the control points') is the body's depth: a
    # cubic's handles would overshoot it. The edges are rounded by a quarter circle of 6 mm.
    def corner(cx, ch, a0):
        return [(cx + 6.0 * math.cos(math.radians(a0 + 15 * k)), ch + 6.0 * math.sin(math.radians(a0 + 15 * k)))
                for k in range(7)]
    ring = (corner(body_x0 + 6, side[0][1] - 6, 90)[::-1][:-1] + side[1:-1] + corner(body_x1 - 6, side[-1][1] - 6, 0)[::-1]
            + corner(body_x1 - 6, back[0][1] + 6, 270)[::-1][1:] + back[1:-1] + corner(body_x0 + 6, back[-1][1] + 6, 180)[::-1])
    d.group("side body", side_poly(ring, True))
    head_len = m["head_len"]
    d.group("side headstock", side_poly([(NUT_X, face + 22), (NUT_X - head_len, face + 8), (NUT_X - head_len, face - 6),
                                         (NUT_X, face + 8)], True))
    d.group("side fretboard", side_poly([(NUT_X, board), (neck_end, board - 2), (neck_end, face + 20), (NUT_X, face + 20)], True))
    d.group("side neck", side_poly([(NUT_X, face + 20), (neck_end, face + 20), (neck_end, face), (NUT_X, face)], True))
    d.group("side pivot", circle(NUT_X, sz, 2.0))
    d.group("side angle neck", [circle(NUT_X, up(board - 4), 1.5), circle(neck_end, up(board - 6), 1.5)])
    # Angle marks run along +x (tip first for the headstock): their angle from +x is the tilt.
    d.group("side angle headstock", [circle(NUT_X - head_len + 5, up(face + 2), 1.5), circle(NUT_X, up(face + 14), 1.5)])
    # Fret paths: each the same cubic arc over the fretboard, of 4 control points.
    for n in range(FRET_PATHS):
        x = fret_x(min(n + 1, frets), scale)
        d.group("path fret %i" % n, "M %s,%s C %s,%s %s,%s %s,%s" % tuple(fmt(v) for v in (
            x, up(board), x - 1, up(board + 3), x + 1, up(board + 3), x, up(board))))
    d.group("cross frets", circle(NUT_X + 20, up(board + 40), 1.2))
    # Cross sections of the fretboard and neck along the neck, compatible loops each drawn at its
    # place and height with the neck's width along x: each is turned a quarter about its own
    # centre to stand across the neck.
    for i in range(6):
        x = NUT_X + (neck_end - NUT_X) * i / 5.0
        w = half_nut + (half_end - half_nut) * i / 5.0
        flat = m["kind"] == "classical"
        crown = 0.6 if flat else 2.0
        d.group("cross fretboard %i" % i, bezier_loop([(x - w, up(face + 24)), (x, up(board - crown * i / 5.0)),
                                                       (x + w, up(face + 24)), (x, up(face + 20))]))
        d.group("cross neck %i" % i, bezier_loop([(x - w, up(face + 19)), (x, up(face + 20)), (x + w, up(face + 19)),
                                                  (x, up(face + 2))]))
    saddle_top = face + (bridge_h[0] + 6.0 if m["bridge"] == "tie" else bridge_h[1] + 3.0)
    for s in range(1, strings + 1):
        pts = [(NUT_X - 30, face + 24), (NUT_X, board + 2), (bridge_x, saddle_top + 1.5), (bridge_x + 20, face + bridge_h[0])]
        d.group("side string pts %i" % s, [circle(x, up(h), 1.0) for x, h in pts])
    # Revolved parts are drawn as half profiles from the axis out and back to it.
    d.group("side dot notes", "M %s,%s C %s,%s %s,%s %s,%s" % tuple(fmt(v) for v in (
        NUT_X, up(board), NUT_X + 3.3, up(board), NUT_X + 3.3, up(board + 1.5), NUT_X, up(board + 1.5))))
    if n_knobs:
        # Its axis at the first knob's place: a single knob is revolved where its profile is drawn.
        kx = knob_x
        d.group("side knobs", side_poly([(kx, face), (kx + 10, face), (kx + 10, face + 16), (kx, face + 16)]))
    d.group("side tuner poles", side_poly([(NUT_X - 40, face + 8), (NUT_X - 37, face + 8), (NUT_X - 37, face + 24),
                                           (NUT_X - 40, face + 24)]))
    d.group("side strap buttons", side_poly([(body_x0, face * 0.5 - 4), (body_x0 + 4, face * 0.5 - 4),
                                             (body_x0 + 4, face * 0.5 + 4), (body_x0, face * 0.5 + 4)]))
    if inlay_frets:
        d.group("side pearl inlays", side_poly([(NUT_X, board - 0.5), (NUT_X + 3, board - 0.5), (NUT_X + 3, board + 0.2),
                                                (NUT_X, board + 0.2)]))
    for i, (x0, x1, _, h, _) in enumerate(pieces):
        if kind == "stop" and i == 1:
            # Pushed across the strings: its side profile is the tailpiece's section.
            d.group("side bridge 2", bezier_loop([(x, up(hh)) for x, hh in
                                                  ellipse_pts(bridge_x + (x0 + x1) / 2.0, face + h / 2.0, (x1 - x0) / 2.0, h / 2.0, 12)]))
        else:
            d.group("side bridge %i" % (i + 1), side_poly([(bridge_x + x0, face), (bridge_x + x0, face + h),
                                                           (bridge_x + x1, face + h), (bridge_x + x1, face)], True))
    b1h, b2h = bridge_h
    # Saddles stand on the back's plane, unlifted: their profile runs from there to their top.
    d.group("side saddle", side_poly([(bridge_x - 4, 0), (bridge_x - 4, saddle_top), (bridge_x + 4, saddle_top),
                                      (bridge_x + 4, 0)], True))
    if kind == "pin":
        pin = []
        for s in range(strings):
            px = bridge_x + 9
            pin.append(side_poly([(px, face + b2h), (px + 2.6, face + b2h), (px + 2.6, face + b2h + 3),
                                  (px + 1.2, face + b2h + 5), (px, face + b2h + 5)]))
        d.group("side saddle pins", pin)
    for pos, x, cases, height, ring in pickup_defs:
        d.group("side pickup case %i" % pos, [side_poly([(x - 20, face), (x - 20, face + height), (x + 20, face + height),
                                                         (x + 20, face)], True) for _ in cases])
        d.group("side pickup poles %i" % pos, side_poly([(x, face), (x + 2.4, face), (x + 2.4, face + height + 1.0),
                                                         (x, face + height + 1.0)]))
        if ring:
            d.group("side pickup ring %i" % pos, side_poly([(x - 26, face), (x - 26, face + 4), (x + 26, face + 4),
                                                            (x + 26, face)], True))
            d.group("side ring hole %i" % pos, side_poly([(x - 21, face - 3), (x - 21, face + 4), (x + 21, face + 4),
                                                          (x + 21, face - 3)], True))
    if hole:
        # The hole's depth is the height of its side profile: through the top, or the screen's well.
        hx, depth = hole_centre[0], {"round": 4.0, "recess": 6.0}.get(hole[0], 8.0)
        half = hole[1] / 2.0 if hole[0] == "round" else hole[2] / 2.0
        d.group("side sound hole", side_poly([(hx - half, face), (hx - half, face - depth), (hx + half, face - depth),
                                              (hx + half, face)], True))
        if hole[0] == "round":
            # The dark inside of the body seen through the hole: a steep cone from a point just
            # under the top down to a little wider than the hole. Its faces lean away from the
            # view, so that no highlight lights it up as a flat disc's would.
            r = hole[1] / 2.0 * 1.06
            d.group("side chamber", side_poly([(hx, face - 4), (hx + r, face - 4 - 1.7 * r), (hx, face - 4 - 1.7 * r)]))
    d.group("page frame", polyline([(0, 0), (PAGE[0], 0), (PAGE[0], PAGE[1]), (0, PAGE[1])], True))
    return d.svg(*PAGE)


def plain_shape(kind):
    """The demo shapes and the hand models' placeholder: plain closed outlines."""
    d = Drawing()
    if kind == "spiral":
        pts = [(250 + 10 * t * math.cos(t), 250 + 10 * t * math.sin(t)) for t in [i * 0.3 for i in range(60)]]
        d.group("spiral", polyline(pts))
    elif kind == "roundrect":
        d.group("round rect", "M 60,20 L 440,20 C 462,20 480,38 480,60 L 480,440 C 480,462 462,480 440,480 "
                              "L 60,480 C 38,480 20,462 20,440 L 20,60 C 20,38 38,20 60,20 Z")
    elif kind == "hand":
        d.group("palm", bezier_loop(ellipse_pts(250, 300, 110, 140)))
        d.group("fingers", [bezier_loop(ellipse_pts(160 + 60 * i, 110, 18, 60, 8)) for i in range(4)])
    else:
        d.group(kind, bezier_loop(ellipse_pts(250, 250, 200, 120 + 10 * len(kind), 10)))
    return d.svg(500, 500)


# The models' string counts by template file (the file names are the stored ones); what each holds
# is STRINGED_MODELS.
STRINGED = {name: (4 if name.startswith("bss_") else 7 if name.endswith("rg7420.svg") else 8 if name.endswith("rg8.svg")
                   else 6) for name in STRINGED_MODELS}
PLAIN = {
    "ergo_hand_man.svg": "hand",
    "gtr_paths_spiral.svg": "spiral",
    "gtr_paths_roundrect.svg": "roundrect",
    "gtr_paths_relative.svg": "relative",
    "gtr_paths_butterfly.svg": "butterfly",
    "gtr_paths_lion.svg": "lion",
    "gtr_paths_tiger.svg": "tiger",
}


def write_stringed(out_dir):
    for name, strings in STRINGED.items():
        with open(os.path.join(out_dir, name), "w", encoding="utf-8") as f:
            f.write(stringed(STRINGED_MODELS[name], strings))
    for name, kind in PLAIN.items():
        with open(os.path.join(out_dir, name), "w", encoding="utf-8") as f:
            f.write(plain_shape(kind))
