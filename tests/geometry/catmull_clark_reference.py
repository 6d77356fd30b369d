#!/usr/bin/env python3
"""The published Catmull-Clark rules, written apart from the program's code, for the expected
values of the subdivision tests: a cube of corners +-1, a unit quad and an open 2 x 2 grid, one and
two levels, exactly in fractions. Writes each mesh, then each level's points (original vertices,
edge points in order of first use, face points) and quads, as the subdivision tests read them:
    tests/geometry/catmull_clark_reference.py tests/geometry/data/catmull_clark.txt

face point: average of the corners; edge point: average of the ends and the two face points (the
midpoint on a boundary); interior vertex: (F + 2R + (n - 3)V)/n with F the average of its face points
and R the average of its edge midpoints; boundary vertex: (6V + Va + Vb)/8, Va and Vb the far ends of
its two boundary edges."""
from fractions import Fraction as Q


def subdivide(points, quads):
    edges = {}
    for f, q in enumerate(quads):
        for k in range(4):
            a, b = q[k], q[(k + 1) % 4]
            edges.setdefault((min(a, b), max(a, b)), []).append(f)
    avg = lambda ps: tuple(sum(c) / len(ps) for c in zip(*ps))
    fp = [avg([points[i] for i in q]) for q in quads]
    ep = {}
    for e, fs in edges.items():
        ends = [points[e[0]], points[e[1]]]
        ep[e] = avg(ends + [fp[f] for f in fs]) if len(fs) == 2 else avg(ends)
    new = []
    for v, p in enumerate(points):
        es = [e for e in edges if v in e]
        fs = [f for f, q in enumerate(quads) if v in q]
        boundary = [e for e in es if len(edges[e]) == 1]
        if boundary:
            far = [points[e[0] if e[1] == v else e[1]] for e in boundary]
            new.append(tuple((6 * p[c] + far[0][c] + far[1][c]) / 8 for c in range(3)))
            continue
        n = len(es)
        F = avg([fp[f] for f in fs])
        R = avg([avg([points[e[0]], points[e[1]]]) for e in es])
        new.append(tuple((F[c] + 2 * R[c] + (n - 3) * p[c]) / n for c in range(3)))
    index = {e: len(points) + j for j, e in enumerate(edges)}
    out = new + [ep[e] for e in edges] + fp
    nq = []
    for f, q in enumerate(quads):
        E = lambda k: index[(min(q[k], q[(k + 1) % 4]), max(q[k], q[(k + 1) % 4]))]
        F = len(points) + len(edges) + f
        nq += [(q[0], E(0), F, E(3)), (E(0), q[1], E(1), F), (F, E(1), q[2], E(2)), (E(3), F, E(2), q[3])]
    return out, nq


def cube():
    pts = [tuple(Q(c) for c in (x, y, z)) for x in (-1, 1) for y in (-1, 1) for z in (-1, 1)]
    i = lambda x, y, z: pts.index((Q(x), Q(y), Q(z)))
    quads = [(i(1, -1, -1), i(1, 1, -1), i(1, 1, 1), i(1, -1, 1)), (i(-1, -1, -1), i(-1, -1, 1), i(-1, 1, 1), i(-1, 1, -1)),
             (i(-1, 1, -1), i(-1, 1, 1), i(1, 1, 1), i(1, 1, -1)), (i(-1, -1, -1), i(1, -1, -1), i(1, -1, 1), i(-1, -1, 1)),
             (i(-1, -1, 1), i(1, -1, 1), i(1, 1, 1), i(-1, 1, 1)), (i(-1, -1, -1), i(-1, 1, -1), i(1, 1, -1), i(1, -1, -1))]
    return pts, quads


def grid(n):
    pts = [(Q(x), Q(y), Q(0)) for y in range(n + 1) for x in range(n + 1)]
    quads = [(y * (n + 1) + x, y * (n + 1) + x + 1, (y + 1) * (n + 1) + x + 1, (y + 1) * (n + 1) + x)
             for y in range(n) for x in range(n)]
    return pts, quads


def raised_grid():
    pts, quads = grid(2)
    pts[4] = (Q(1), Q(1), Q(1))
    return pts, quads


# Written to tests/geometry/data/catmull_clark.txt: per mesh a "mesh" line, its points and quads,
# then per level a "level" line with the counts, the output points and the output quads.
import sys
out = open(sys.argv[1], "w") if len(sys.argv) > 1 else sys.stdout
for name, (pts, quads) in (("cube", cube()), ("unit_quad", grid(1)), ("raised_grid", raised_grid())):
    out.write("mesh %s %d %d\n" % (name, len(pts), len(quads)))
    for v in pts: out.write("%r %r %r\n" % tuple(float(c) for c in v))
    for q in quads: out.write("%d %d %d %d\n" % q)
    p, q = pts, quads
    for level in (1, 2):
        p, q = subdivide(p, q)
        out.write("level %d %d %d\n" % (level, len(p), len(q)))
        for v in p: out.write("%r %r %r\n" % tuple(float(c) for c in v))
        for f in q: out.write("%d %d %d %d\n" % f)
