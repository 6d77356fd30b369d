# Reads a screenshot (binary PPM) of the view showing a slide whose scene holds one cubic in the
# plane z = 0, and the lesson's scene file with Python's own XML parser. The camera looks straight
# at that plane, so the projection is the frame's centre plus the curve scaled by the frame's half
# height over (distance x tan(fov / 2)); the curve itself is evaluated here by Cox-de Boor. The
# columns at a quarter, half and three quarters of its span must hold a red pixel within 3 pixels
# of the projected height and none elsewhere. Exits 1 with "Failure:".
import math
import sys
import xml.etree.ElementTree as ET

from ppm import read_ppm_pixels as read_ppm

TOLERANCE = 3


def fail(text):
    print("Failure: " + text)
    sys.exit(1)


def vector(text):
    return [float(v) for v in text.split(",")]


def basis(knots, i, k, t):
    if k == 1:
        last = max(j for j in range(len(knots) - 1) if knots[j] < knots[j + 1])
        return 1.0 if (knots[i] <= t < knots[i + 1]) or (i == last and t == knots[-1]) else 0.0
    f = 0.0
    if knots[i + k - 1] != knots[i]:
        f += (t - knots[i]) / (knots[i + k - 1] - knots[i]) * basis(knots, i, k - 1, t)
    if knots[i + k] != knots[i + 1]:
        f += (knots[i + k] - t) / (knots[i + k] - knots[i + 1]) * basis(knots, i + 1, k - 1, t)
    return f


def point(curve, t):
    knots, k, pts = curve
    n = [basis(knots, i, k, t) for i in range(len(pts))]
    return [sum(n[i] * pts[i][c] for i in range(len(pts))) for c in range(3)]


width, height, pixel = read_ppm(sys.argv[1])
scene = ET.parse(sys.argv[2]).getroot()
camera = scene.find("camera")
element = scene.find("curve")
if camera is None or element is None:
    fail("the scene has no camera or no curve")
k, npts = int(element.get("k")), int(element.get("npts"))
pts = [vector(element.get("vex%d" % (i + 1)))[:3] for i in range(npts)]
knots = [float(element.get("knx%d" % (i + 1))) for i in range(int(element.get("nknots")))]
eye, target = vector(camera.get("pos")), vector(camera.get("target"))
if eye[0] != target[0] or eye[1] != target[1] or target[2] != 0 or any(p[2] != 0 for p in pts):
    fail("the fixture's camera does not look straight at the curve's plane")
distance = eye[2] - target[2]
fov = float(camera.get("fov"))


def red(x, y):
    r, g, b = pixel(x, y)
    return r > 150 and g < 100 and b < 100


RIM = (51, 51, 51)


def rim_after(line):
    # The first pixel past the frame's rim along a line of (x, y) pairs walked towards the frame.
    seen = False
    for x, y in line:
        if pixel(x, y) == RIM:
            seen = True
        elif seen:
            return x, y
    return None


def rim_before_backdrop(y, x0, backdrop):
    # The first pixel of the rim on the frame's right along the row: a run of the rim with the
    # backdrop after it.
    x = x0
    while x < width:
        if pixel(x, y) == RIM:
            end = x
            while end < width and pixel(end, y) == RIM:
                end += 1
            if end < width and pixel(end, y) == backdrop:
                return x
            x = end
        x += 1
    return None


# The frame: within its rim (51, 51, 51), found on the window's middle row from the work box's left
# (x = 101, right of the switch bar's column) and then on towards the backdrop on its right, then
# on a column just inside its left edge from above (past the menu bar, the box's caption and the
# tempo band, which are lighter or darker than the rim) and from below (the bar counter's black
# band and the transport strip). The page's fill inside is a gradient of its own, so the rim, not
# a colour of the frame, bounds it.
row = height // 2
WORK_LEFT = 101
found = rim_after([(x, row) for x in range(WORK_LEFT, width)])
right_rim = rim_before_backdrop(row, found[0], pixel(WORK_LEFT, row)) if found else None
if not found or right_rim is None:
    fail("no frame rim on the window's middle row")
left, right = found[0], right_rim - 1
found_top = rim_after([(left + 3, y) for y in range(30, height)])
found_bottom = rim_after([(left + 3, y) for y in range(height - 1, -1, -1)])
if not found_top or not found_bottom:
    fail("no frame rim above or below the frame")
top, bottom = found_top[1], found_bottom[1]
cx, cy = (left + right + 1) / 2.0, (top + bottom + 1) / 2.0
scale = ((bottom - top + 1) / 2.0) / (distance * math.tan(math.radians(fov) / 2))
curve = (knots, k, pts)


def window(p):
    return cx + p[0] * scale, cy - p[1] * scale


start, end = window(point(curve, knots[0])), window(point(curve, knots[-1]))
report = []
for f in (0.25, 0.5, 0.75):
    column = int(start[0] + f * (end[0] - start[0]))
    # The parameter whose projected x is the column's centre, by bisection (x grows along the curve).
    lo, hi = knots[0], knots[-1]
    for _ in range(60):
        mid = (lo + hi) / 2
        if window(point(curve, mid))[0] < column + 0.5:
            lo = mid
        else:
            hi = mid
    expected = window(point(curve, lo))[1]
    reds = [y for y in range(top, bottom + 1) if red(column, y)]
    if not reds:
        fail("column %d (%.0f%% of the span) has no red pixel; the curve projects to row %.1f" % (column, 100 * f, expected))
    near = [y for y in reds if abs(y + 0.5 - expected) <= TOLERANCE]
    far = [y for y in reds if abs(y + 0.5 - expected) > TOLERANCE]
    if not near:
        fail("column %d: red at rows %s, the curve projects to row %.1f" % (column, reds, expected))
    if far:
        fail("column %d: red at rows %s away from the curve's row %.1f" % (column, far, expected))
    report.append("column %d rows %s (projected %.1f)" % (column, reds, expected))
print("frame %d..%d x %d..%d; " % (left, right, top, bottom) + "; ".join(report))
