"""Pixel checks of the set-up panel's galleries for setup_lists_test.sh, on the window's
screenshots (binary PPM), in window pixels with y down:

  shift BEFORE AFTER X0 Y0 X1 Y1   the number of pixels the picture in the box moved up between the
                                   two screenshots (the best of 0 to 300, nearly alike where they
                                   overlap); fails when no shift makes them alike
  captions SHOT X0 Y0 X1 Y1        within the rows of the box, the caption bands (dark grey runs): every
                                   light text pixel lies inside a band, 2 pixels clear of its sides
  frame SHOT X0 Y0 X1 Y1           the number of pixels of the chosen picture's blue frame in the box
"""
import sys

from ppm import read_ppm


def grey(px):
    return sum(px) // 3


def main(argv):
    if argv[1] == "shift":
        w, _, a = read_ppm(argv[2])
        _, _, b = read_ppm(argv[3])
        x0, y0, x1, y1 = map(int, argv[4:8])
        row = lambda d, y: [grey(d[3 * (y * w + x):3 * (y * w + x) + 3]) for x in range(x0, x1, 2)]
        ra = [row(a, y) for y in range(y0, y1)]
        rb = [row(b, y) for y in range(y0, y1)]
        best = None
        for s in range(0, min(301, (y1 - y0) * 2 // 3)):
            n = len(ra) - s
            diff = sum(abs(p - q) for i in range(n) for p, q in zip(rb[i], ra[i + s])) / (n * len(ra[0]))
            if best is None or diff < best[1]:
                best = (s, diff)
        if best[1] > 3.0:
            print("Failure: no shift up makes the two pictures alike (the best, %d, differs by %.1f)" % best)
            return 1
        print(best[0])
        return 0
    w, _, d = read_ppm(argv[2])
    x0, y0, x1, y1 = map(int, argv[3:7])
    px = lambda x, y: tuple(d[3 * (y * w + x):3 * (y * w + x) + 3])
    if argv[1] == "frame":
        print(sum(1 for y in range(y0, y1) for x in range(x0, x1)
                  if (lambda p: p[2] > 180 and p[2] - p[0] > 80)(px(x, y))))
        return 0
    # Caption bands: a run of at least 40 pixels lighter than the gallery's 0.1 grey, a quarter of it at least the
    # band's own dark grey (the rest its text).
    bands, faults = 0, []
    for y in range(y0, y1):
        vals = [grey(px(x, y)) for x in range(x0, x1)]
        runs, x = [], 0
        while x < len(vals):
            if vals[x] >= 50:
                s = x
                while x < len(vals) and vals[x] >= 50:
                    x += 1
                if x - s >= 40 and 4 * sum(1 for v in vals[s:x] if 55 <= v <= 95) >= x - s:
                    runs.append((s, x))
            x += 1
        bands += len(runs)
        for x, v in enumerate(vals):
            if v <= 180:
                continue
            inside = [r for r in runs if r[0] + 2 <= x < r[1] - 2]
            if not inside:
                faults.append((x0 + x, y))
    if bands == 0:
        print("Failure: no caption band in the box")
        return 1
    if faults:
        print("Failure: %d caption pixels reach a band's side or lie outside it, the first at %s" % (len(faults), faults[0]))
        return 1
    print("%d band rows, text inside" % bands)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
