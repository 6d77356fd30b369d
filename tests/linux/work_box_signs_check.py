"""The 3D frame's signs in a short work box and a pick in it, read off screenshots (binary PPM,
ppm.py) for template_instrument_test.sh:

  signs WIDE SHORT BOX_WIDE BOX_SHORT TRANSPORT FRAME
      WIDE is the window at a size where the box's title "3D Frame" stands clear (1280 x 800),
      SHORT the same slide in a short window; BOX_WIDE and BOX_SHORT are the 3D Frame box's places
      ("x y w h", as the program reports them), TRANSPORT the Transport's in SHORT and FRAME the
      frame inside its rim in SHORT (slide_picture_check.py). In SHORT:
      - the title's pixels, as WIDE shows them around the box's middle, show whole somewhere along
        the title bar (the top 24 rows of the box): not under its buttons;
      - the tempo over the frame shows as a line of light text between the title bar and the
        frame's rim, no light pixel in the two rows under the bar (the text cut by it);
      - "Play Sections", "Play Notation" and the bar number under the frame show as a line of
        light text from the frame's left half to its right half between the rim and the
        Transport, no light pixel in the two rows over the Transport (the text cut by it);
      - the viewpoint popup, as WIDE shows it 8 to 196 pixels right of the box's left, shows
        whole on the title bar, its dot (its right 26 pixels) alike pixel for pixel, and the four
        interaction buttons, as WIDE shows the last of them at the bar's right end, show right
        of the popup's end, none over it.
      Prints what it read; status 1 with "Failure: ..." otherwise.
  beside SHOT BOX FRAME TRANSPORT
      A work box narrowed by the Inspector's column at its right (BOX "x y w h", FRAME inside its
      rim, TRANSPORT the Transport's place, all in SHOT): "Play Sections", "Play Notation" and the
      bar number under the frame show as two lines of light text or more between the rim and the
      Transport, the first two starting at the frame's left (their check boxes' outlines within 4
      pixels of it), and no light pixel in the box's last 3 columns there (a label cut by the column). Prints the
      lines' rows, the second line's middle row last.
  rim SHOT FRAME
      The frame's rim (grey 51) runs whole along the top and both sides of FRAME ("x y w h", inside
      the rim) and the row over it is grey backdrop: the slide's audio icon in the area's top left
      corner (bluish) stands clear of the rim, not over the frame's corner.
  picked SHOT X0 Y0 X1 Y1
      The instrument's yellow selection box (pure yellow lines) stands around the body found at
      (X0, Y0)-(X1, Y1): a click on the body picked the instrument.
"""
import sys

from ppm import read_ppm_pixels

BAR = 24


def fail(text):
    print("Failure: " + text)
    sys.exit(1)


def light(p):
    # The signs are written in a light grey (230); the title bar, the backdrop and the rim are dark.
    return min(p) >= 150


def light_rows(px, x0, x1, y0, y1):
    """The rows of y0..y1 (exclusive) with a light pixel in columns x0..x1, and those columns."""
    rows, cols = [], set()
    for y in range(y0, y1):
        xs = [x for x in range(x0, x1) if light(px(x, y))]
        if xs:
            rows.append(y)
            cols.update(xs)
    return rows, cols


def title_mask(px, bx, by, bw):
    """The title's light pixels in the wide shot, 2 pixels around: (left, top, rows of booleans)."""
    cx = bx + bw // 2
    pts = [(x, y) for y in range(by, by + BAR) for x in range(cx - 80, cx + 80) if light(px(x, y))]
    if len(pts) < 30:
        fail("the wide shot shows no title in the middle of the 3D Frame box's title bar (%d light pixels)" % len(pts))
    x0, x1 = min(p[0] for p in pts) - 2, max(p[0] for p in pts) + 2
    y0, y1 = min(p[1] for p in pts) - 2, max(p[1] for p in pts) + 2
    return x0, y0 - by, [[light(px(x, y)) for x in range(x0, x1 + 1)] for y in range(y0, y1 + 1)]


def patch(px, x0, y0, w, h):
    return [[px(x0 + i, y0 + j) for i in range(w)] for j in range(h)]


def alike(px, x0, y0, ref, least=0.0):
    """The share of ref's pixels that (x0, y0) on shows within 24 in each colour; 0 as soon as it
    cannot reach the share least."""
    total = len(ref) * len(ref[0])
    allowed, misses = (1.0 - least) * total, 0
    for j, row in enumerate(ref):
        for i, p in enumerate(row):
            q = px(x0 + i, y0 + j)
            if any(abs(a - b) > 24 for a, b in zip(p, q)):
                misses += 1
                if misses > allowed:
                    return 0.0
    return 1.0 - misses / total


POPUP_FROM, POPUP_TO, DOT = 8, 196, 26


def popup_and_buttons(wide, px, wbox, sbox):
    """The viewpoint popup whole in the short shot, its dot alike, the buttons right of its end."""
    bx, by, bw, _ = wbox
    sx, sy, sw, _ = sbox
    popup = patch(wide, bx + POPUP_FROM - 2, by, POPUP_TO - POPUP_FROM + 4, BAR)
    dot = patch(wide, bx + POPUP_TO - DOT, by, DOT + 2, BAR)
    best, at = 0.0, None
    for x in range(sx, sx + sw - len(popup[0])):
        score = alike(px, x, sy, popup, max(best, 0.5))
        if score > best:
            best, at = score, x
    if best < 0.95:
        fail("the viewpoint popup does not show whole on the 3D Frame box's title bar: at best %d%% of its"
             " pixels (at x=%s)" % (100 * best, at))
    end = at + 2 + POPUP_TO - POPUP_FROM
    dot_score = alike(px, end - DOT, sy, dot)
    if dot_score < 0.95:
        fail("the viewpoint popup's dot is covered: %d%% of its pixels show at x=%d to %d"
             % (100 * dot_score, end - DOT, end))
    # The last button: the bar's rightmost lit columns in the wide shot, 20 of them.
    lit = [x for x in range(bx, bx + bw) for y in range(by + 2, by + BAR - 2) if min(wide(x, y)) >= 90]
    if not lit:
        fail("the wide shot shows no buttons on the 3D Frame box's title bar")
    button = patch(wide, max(lit) - 19, by, 20, BAR)
    found = []
    for x in range(sx, sx + sw - 20):
        if alike(px, x, sy, button, 0.97) >= 0.97 and not (found and x - found[-1] < 20):
            found.append(x)
    if len(found) < 4:
        fail("the short shot shows %d of the 3D Frame box's four interaction buttons (at x=%s)" % (len(found), found))
    if found[0] < end:
        fail("the first interaction button (x=%d) stands over the viewpoint popup, which ends at x=%d"
             % (found[0], end))
    return "viewpoint popup whole at x=%d to %d (%d%%), its dot %d%%, the buttons at x=%s" % (
        at + 2, end, 100 * best, 100 * dot_score, ",".join(map(str, found)))


def picked(argv):
    width, height, px = read_ppm_pixels(argv[2])
    x0, y0, x1, y1 = (int(v) for v in argv[3:7])
    yellow = [(x, y) for y in range(height) for x in range(width)
              if (lambda p: p[0] > 200 and p[1] > 200 and p[2] < 80)(px(x, y))]
    if len(yellow) < 100:
        fail("no selection box shows after the click on the body (%d yellow pixels)" % len(yellow))
    box = (min(p[0] for p in yellow), min(p[1] for p in yellow), max(p[0] for p in yellow),
           max(p[1] for p in yellow))
    if not (box[0] <= x0 and box[1] <= y0 and box[2] >= x1 and box[3] >= y1):
        fail("the selection box (%d,%d)-(%d,%d) does not stand around the body (%d,%d)-(%d,%d)"
             % (box + (x0, y0, x1, y1)))
    print("selection box (%d,%d)-(%d,%d) around the body" % box)


def rim(argv):
    _, _, px = read_ppm_pixels(argv[2])
    fx, fy, fw, fh = (int(v) for v in argv[3].split())
    is_rim = lambda p: all(abs(c - 51) <= 6 for c in p)
    grey = lambda p: max(p) - min(p) <= 4
    for name, pts, test in (
            ("the rim over the frame", [(x, y) for y in (fy - 2, fy - 1) for x in range(fx - 1, fx + fw + 1)], is_rim),
            ("the rim left of the frame", [(fx - 1, y) for y in range(fy - 2, fy + fh)], is_rim),
            ("the rim right of the frame", [(fx + fw, y) for y in range(fy - 2, fy + fh)], is_rim),
            ("the backdrop over the rim", [(x, fy - 3) for x in range(fx - 1, fx + fw + 1)], grey)):
        off = [p for p in pts if not test(px(*p))]
        if off:
            fail("%s is covered at %d pixels, from (%d,%d) %s: an icon over the frame's corner"
                 % (name, len(off), off[0][0], off[0][1], px(*off[0])))
    print("the rim whole around the frame at (%d,%d), %dx%d" % (fx, fy, fw, fh))


def beside(argv):
    width, height, px = read_ppm_pixels(argv[2])
    bx, _, bw, _ = (int(v) for v in argv[3].split())
    fx, fy, fw, fh = (int(v) for v in argv[4].split())
    _, ty, _, _ = (int(v) for v in argv[5].split())
    rows, _ = light_rows(px, bx, bx + bw, fy + fh + 3, min(ty, height) - 1)
    lines = []
    for y in rows:
        if lines and y == lines[-1][1] + 1:
            lines[-1][1] = y
        else:
            lines.append([y, y])
    if len(lines) < 2:
        fail("the signs under the frame show %d line(s) of light text between the frame (y=%d) and the"
             " Transport (y=%d), not the play boxes' two" % (len(lines), fy + fh, ty))
    for k, (top, bottom) in enumerate(lines):
        xs = [x for y in range(top, bottom + 1) for x in range(bx, bx + bw) if light(px(x, y))]
        if k < 2 and min(xs) > fx + 4:
            fail("a line under the frame (rows %d to %d) starts at x=%d, not at the frame's left (x=%d)"
                 % (top, bottom, min(xs), fx))
        if max(xs) >= bx + bw - 3:
            fail("a line under the frame (rows %d to %d) runs to the box's right edge (x=%d, the box ends at"
                 " x=%d): cut by the Inspector's column" % (top, bottom, max(xs), bx + bw))
    print("%d lines under the frame in rows %s, clear of the box's right edge; second line at y=%d"
          % (len(lines), ", ".join("%d-%d" % (t, b) for t, b in lines), (lines[1][0] + lines[1][1]) // 2))


def main(argv):
    if len(argv) == 6 and argv[1] == "beside":
        beside(argv)
        return
    if len(argv) == 7 and argv[1] == "picked":
        picked(argv)
        return
    if len(argv) == 4 and argv[1] == "rim":
        rim(argv)
        return
    if len(argv) != 8 or argv[1] != "signs":
        print(__doc__)
        sys.exit(2)
    _, _, wide = read_ppm_pixels(argv[2])
    width, height, px = read_ppm_pixels(argv[3])
    wbox = tuple(int(v) for v in argv[4].split())
    sbox = tuple(int(v) for v in argv[5].split())
    bx, by, bw, _ = wbox
    sx, sy, sw, _ = sbox
    _, ty, _, _ = (int(v) for v in argv[6].split())
    fx, fy, fw, fh = (int(v) for v in argv[7].split())

    # The title: its pixels' best match along the short box's title bar, at the same height.
    wx, dy, mask = title_mask(wide, bx, by, bw)
    mh, mw = len(mask), len(mask[0])
    lit = sum(map(sum, mask))
    best, at = 0.0, None
    for x in range(sx, sx + sw - mw):
        # Matched light pixels less those the short shot lights where the title has none.
        hits = misses = 0
        for j in range(mh):
            for i in range(mw):
                on = light(px(x + i, sy + dy + j))
                if mask[j][i]:
                    hits += on
                else:
                    misses += on
        score = (hits - misses) / lit
        if score > best:
            best, at = score, x
    if best < 0.9:
        fail("the 3D Frame box's title does not show whole in its title bar: at best %d%% of its pixels"
             " (at x=%s), the box's buttons over the rest" % (100 * best, at))

    # The tempo: between the title bar and the frame's rim (2 rows over the frame), about its middle.
    cx = fx + fw // 2
    rows, _ = light_rows(px, cx - 60, cx + 60, sy + BAR, fy - 2)
    if len(rows) < 8:
        fail("no tempo shows over the frame: %d rows of light text between the title bar (y=%d) and the"
             " frame (y=%d)" % (len(rows), sy + BAR, fy))
    if rows[0] < sy + BAR + 2:
        fail("the tempo over the frame runs into the title bar: light text from y=%d, the bar ends at y=%d"
             % (rows[0], sy + BAR))
    tempo = "tempo in rows %d to %d" % (rows[0], rows[-1])

    # The play boxes and the bar number: between the rim (3 rows under the frame) and the Transport.
    rows, cols = light_rows(px, fx, fx + fw, fy + fh + 3, min(ty, height))
    if len(rows) < 12:
        fail("the play boxes and bar number under the frame show %d rows of light text between the frame"
             " (y=%d) and the Transport (y=%d), not a whole line" % (len(rows), fy + fh, ty))
    if rows[-1] >= ty - 2:
        fail("the play boxes and bar number under the frame run under the Transport: light text down to"
             " y=%d, the Transport from y=%d" % (rows[-1], ty))
    if min(cols) >= cx or max(cols) <= cx:
        fail("the line under the frame does not run from its left half to its right half (x=%d to %d,"
             " the middle x=%d)" % (min(cols), max(cols), cx))
    tools = popup_and_buttons(wide, px, wbox, sbox)
    print("title whole at x=%d (%d%%), %s, play boxes and bar number in rows %d to %d above the Transport"
          " at y=%d; %s" % (at, 100 * best, tempo, rows[0], rows[-1], ty, tools))


if __name__ == "__main__":
    main(sys.argv)
