#!/usr/bin/env python3
"""The guitar and bass template drawings, and the plain shapes of the other models.

Each drawing holds the instrument twice: its top view, and below it its side view, both along x
(the headstock at small x, the body at large x), so that a quarter turn about x through the "side
pivot" mark stands the side view up over the top view. Group ids are the generator's template
names with "_" for blanks. Frets lie where equal temperament puts them, L(1 - 2^(-n/12)) from the
nut for a scale length L.
"""
import math
import os

SCALE = 648.0      # nut to bridge saddle
NUT_X = 200.0      # the nut's place along x
FRETS = 24
SIDE_DZ = 400.0    # how far below the top view the side view is drawn


def fret_x(n, scale=SCALE):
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


def circle(cx, cy, r):
    return bezier_loop(ellipse_pts(cx, cy, r, r, 8))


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


def stringed(strings, bass=False, acoustic=False, single_cut=False):
    """One guitar or bass: body, neck, headstock, frets, strings, dot notes and a few parts."""
    scale = 860.0 if bass else SCALE
    d = Drawing()
    cz = 300.0                      # the neck's centre line in the top view
    half_nut = 3.6 * strings + 4.0  # half the neck's width at the nut
    half_end = half_nut + 10.0
    neck_end = NUT_X + scale * 0.75
    body_x0, body_x1 = neck_end - 40.0, NUT_X + scale + 180.0
    body_w = 200.0 if acoustic else 165.0
    # ---- top view ----
    bx = (body_x0 + body_x1) / 2.0
    lobes = []
    for i in range(16):
        a = 2 * math.pi * i / 16
        rx = (body_x1 - body_x0) / 2.0
        ry = body_w * (0.85 + 0.15 * math.cos(2 * a)) * (0.9 if single_cut and math.sin(a) < 0 else 1.0)
        lobes.append((bx + rx * math.cos(a), cz + ry * math.sin(a)))
    d.group("top body", bezier_loop(lobes))
    d.group("top convex body", bezier_loop([(bx + (x - bx) * 0.9, cz + (y - cz) * 0.9) for x, y in lobes]))
    head = [(NUT_X, cz - half_nut), (NUT_X - 60, cz - half_nut - 14), (NUT_X - 190, cz - half_nut - 8),
            (NUT_X - 195, cz + half_nut + 8), (NUT_X - 60, cz + half_nut + 14), (NUT_X, cz + half_nut)]
    d.group("top headstock", bezier_loop(head))
    d.group("top convex headstock", bezier_loop([(x + 2, cz + (y - cz) * 0.9) for x, y in head]))
    d.group("top neck", polyline([(NUT_X, cz - half_nut), (neck_end, cz - half_end), (neck_end, cz + half_end),
                                  (NUT_X, cz + half_nut)], True))
    # Frets across the fretboard, where equal temperament puts them.
    frets = []
    for n in range(1, FRETS + 1):
        x = NUT_X + scale * (1.0 - 2.0 ** (-n / 12.0))
        w = half_nut + (half_end - half_nut) * (x - NUT_X) / (neck_end - NUT_X)
        frets.append(polyline([(x, cz - w), (x, cz + w)]))
    d.group("top frets", frets)
    # Strings: four points each, nut side to bridge side.
    bridge_x = NUT_X + scale
    for s in range(1, strings + 1):
        off = (s - (strings + 1) / 2.0) * (2 * half_nut - 8.0) / max(1, strings - 1)
        off_b = off * 1.5
        pts = [(NUT_X - 40, cz + off), (NUT_X, cz + off), (bridge_x, cz + off_b), (bridge_x + 20, cz + off_b)]
        d.group("top string pts %i" % s, [circle(x, y, 1.0) for x, y in pts])
        dots = []
        for n in range(0, 13):
            xa = fret_x(n - 1, scale) if n > 0 else NUT_X - 8
            xb = fret_x(n, scale) if n > 0 else NUT_X
            dots.append(circle((xa + xb) / 2.0, cz + off + (off_b - off) * (xb - NUT_X) / scale, 2.5))
        d.group("top dot notes %i" % s, dots)
    d.group("top knobs", [circle(bx + 60 + 30 * i, cz + body_w * 0.55, 9) for i in range(2 if bass else 3)])
    d.group("top bridge 1", polyline([(bridge_x - 8, cz - 40), (bridge_x + 18, cz - 40), (bridge_x + 18, cz + 40),
                                      (bridge_x - 8, cz + 40)], True))
    d.group("top bridge 2", polyline([(bridge_x + 18, cz - 34), (bridge_x + 30, cz - 34), (bridge_x + 30, cz + 34),
                                      (bridge_x + 18, cz + 34)], True))
    # One saddle under each string, across the bridge.
    saddles = []
    for s in range(1, strings + 1):
        off_b = 1.5 * (s - (strings + 1) / 2.0) * (2 * half_nut - 8.0) / max(1, strings - 1)
        saddles.append(polyline([(bridge_x - 4, cz + off_b - 2.5), (bridge_x + 4, cz + off_b - 2.5),
                                 (bridge_x + 4, cz + off_b + 2.5), (bridge_x - 4, cz + off_b + 2.5)], True))
    for s in range(1, strings + 1):
        d.group("top saddle %i" % s, saddles[s - 1])
    d.group("top pickup case 1", polyline([(bridge_x - 120, cz - 38), (bridge_x - 100, cz - 38),
                                           (bridge_x - 100, cz + 38), (bridge_x - 120, cz + 38)], True))
    d.group("top pickup ring 1", polyline([(bridge_x - 126, cz - 44), (bridge_x - 94, cz - 44),
                                           (bridge_x - 94, cz + 44), (bridge_x - 126, cz + 44)], True))
    d.group("top ring hole 1", polyline([(bridge_x - 121, cz - 39), (bridge_x - 99, cz - 39),
                                         (bridge_x - 99, cz + 39), (bridge_x - 121, cz + 39)], True))
    # Tuner poles along the headstock, one a string; strap buttons at both ends of the body.
    d.group("top tuner poles", [circle(NUT_X - 40 - 22 * i, cz + (half_nut + 6) * (1 if i % 2 else -1), 3.0)
                                for i in range(strings)])
    d.group("top strap buttons", [circle(body_x0 + 4, cz, 4.0), circle(body_x1 - 4, cz, 4.0)])
    inlay_frets = [3, 5, 7, 9, 12, 15, 17, 19, 21]
    d.group("top pearl inlays", [circle((fret_x(n - 1, scale) + fret_x(n, scale)) / 2.0, cz, 3.0) for n in inlay_frets])
    # ---- side view, below the top view ----
    # Heights are measured up from the body's back, on the pivot's line sz, and drawn up the page:
    # the pivot's quarter turn stands the back on the top view's plane, from which the body is
    # pushed up by its side profile's height.
    sz = cz + SIDE_DZ
    thick = 110.0 if acoustic else 45.0
    face = thick                     # the body's top face
    board = face + 28.0              # the fretboard's top at the nut

    def up(h):
        return sz - h

    def side_poly(pts, closed=False):
        return polyline([(x, up(h)) for x, h in pts], closed)

    d.group("side body", side_poly([(body_x0, 0), (body_x1, 0), (body_x1, face), (body_x0, face)], True))
    d.group("side headstock", side_poly([(NUT_X, face + 22), (NUT_X - 195, face + 8), (NUT_X - 195, face - 6),
                                         (NUT_X, face + 8)], True))
    d.group("side fretboard", side_poly([(NUT_X, board), (neck_end, board - 2), (neck_end, face + 20), (NUT_X, face + 20)], True))
    d.group("side neck", side_poly([(NUT_X, face + 20), (neck_end, face + 20), (neck_end, face), (NUT_X, face)], True))
    d.group("side pivot", circle(NUT_X, sz, 2.0))
    d.group("side angle neck", [circle(NUT_X, up(board - 4), 1.5), circle(neck_end, up(board - 6), 1.5)])
    # Angle marks run along +x (tip first for the headstock): their angle from +x is the tilt.
    d.group("side angle headstock", [circle(NUT_X - 190, up(face + 2), 1.5), circle(NUT_X, up(face + 14), 1.5)])
    # Fret paths: each the same cubic arc over the fretboard, of 4 control points.
    for n in range(FRETS):
        x = NUT_X + scale * (1.0 - 2.0 ** (-(n + 1) / 12.0))
        d.group("path fret %i" % n, "M %s,%s C %s,%s %s,%s %s,%s" % tuple(fmt(v) for v in (
            x, up(board), x - 1, up(board + 3), x + 1, up(board + 3), x, up(board))))
    d.group("cross frets", circle(NUT_X + 20, up(board + 40), 1.2))
    # Cross sections of the fretboard and neck along the neck, compatible loops each drawn at its
    # place and height with the neck's width along x: each is turned a quarter about its own
    # centre to stand across the neck.
    for i in range(6):
        x = NUT_X + (neck_end - NUT_X) * i / 5.0
        w = half_nut + (half_end - half_nut) * i / 5.0
        d.group("cross fretboard %i" % i, bezier_loop([(x - w, up(face + 24)), (x, up(board - 2 * i / 5.0)),
                                                       (x + w, up(face + 24)), (x, up(face + 20))]))
        d.group("cross neck %i" % i, bezier_loop([(x - w, up(face + 19)), (x, up(face + 20)), (x + w, up(face + 19)),
                                                  (x, up(face + 2))]))
    for s in range(1, strings + 1):
        pts = [(NUT_X - 40, face + 24), (NUT_X, board + 2), (bridge_x, face + 26), (bridge_x + 20, face + 18)]
        d.group("side string pts %i" % s, [circle(x, up(h), 1.0) for x, h in pts])
    # Revolved parts are drawn as half profiles from the axis out and back to it.
    d.group("side dot notes", "M %s,%s C %s,%s %s,%s %s,%s" % tuple(fmt(v) for v in (
        NUT_X, up(board), NUT_X + 3.3, up(board), NUT_X + 3.3, up(board + 1.5), NUT_X, up(board + 1.5))))
    d.group("side knobs", side_poly([(bx + 60, face), (bx + 70, face), (bx + 70, face + 16), (bx + 60, face + 16)]))
    d.group("side tuner poles", side_poly([(NUT_X - 40, face + 8), (NUT_X - 37, face + 8), (NUT_X - 37, face + 24),
                                           (NUT_X - 40, face + 24)]))
    d.group("side strap buttons", side_poly([(body_x0, face * 0.5 - 4), (body_x0 + 4, face * 0.5 - 4),
                                             (body_x0 + 4, face * 0.5 + 4), (body_x0, face * 0.5 + 4)]))
    d.group("side pearl inlays", side_poly([(NUT_X, board - 0.5), (NUT_X + 3, board - 0.5), (NUT_X + 3, board + 0.2),
                                            (NUT_X, board + 0.2)]))
    d.group("side bridge 1", side_poly([(bridge_x - 8, face), (bridge_x - 8, face + 10), (bridge_x + 18, face + 10),
                                        (bridge_x + 18, face)], True))
    d.group("side bridge 2", side_poly([(bridge_x + 18, face), (bridge_x + 18, face + 6), (bridge_x + 30, face + 6),
                                        (bridge_x + 30, face)], True))
    # Saddles stand on the back's plane, unlifted: their profile runs from there to their top.
    d.group("side saddle", side_poly([(bridge_x - 4, 0), (bridge_x - 4, face + 25), (bridge_x + 4, face + 25),
                                      (bridge_x + 4, 0)], True))
    d.group("side pickup case 1", side_poly([(bridge_x - 120, face), (bridge_x - 120, face + 12), (bridge_x - 100, face + 12),
                                             (bridge_x - 100, face)], True))
    d.group("side pickup ring 1", side_poly([(bridge_x - 126, face), (bridge_x - 126, face + 4), (bridge_x - 94, face + 4),
                                             (bridge_x - 94, face)], True))
    d.group("side ring hole 1", side_poly([(bridge_x - 121, face - 3), (bridge_x - 121, face + 4), (bridge_x - 99, face + 4),
                                           (bridge_x - 99, face - 3)], True))
    return d.svg(body_x1 + 40, sz + 60)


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


# The models' template files (the file names are the stored ones) and what they hold.
STRINGED = {
    "gtr_a_martin_00028ec.svg": dict(strings=6, acoustic=True),
    "gtr_a_classical.svg": dict(strings=6, acoustic=True),
    "gtr_e_fender_strat.svg": dict(strings=6),
    "gtr_e_fender_tele.svg": dict(strings=6, single_cut=True),
    "gtr_e_gibson_lespaul.svg": dict(strings=6, single_cut=True),
    "gtr_e_ibanez_rg.svg": dict(strings=6),
    "gtr_e_charvel_sandimas.svg": dict(strings=6),
    "gtr_e_ibanez_rg7420.svg": dict(strings=7),
    "gtr_e_ibanez_rg8.svg": dict(strings=8),
    "gtr_e_jackson_dominion.svg": dict(strings=6),
    "bss_e_fender_precision.svg": dict(strings=4, bass=True),
    "bss_e_fender_jazz.svg": dict(strings=4, bass=True),
    "bss_e_rickenbacker_4003.svg": dict(strings=4, bass=True),
    "gtr_e_tv_s.svg": dict(strings=6),
    "gtr_e_tv_t.svg": dict(strings=6, single_cut=True),
}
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
    for name, kw in STRINGED.items():
        with open(os.path.join(out_dir, name), "w", encoding="utf-8") as f:
            f.write(stringed(**kw))
    for name, kind in PLAIN.items():
        with open(os.path.join(out_dir, name), "w", encoding="utf-8") as f:
            f.write(plain_shape(kind))
