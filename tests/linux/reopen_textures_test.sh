#!/usr/bin/env bash
# A lesson opened again in the same run wears its textures, in the running program under Xvfb at
# 1280 x 800: a Title + Guitar lesson made and saved by the set-up panel's Choose, then opened at
# launch, shows its guitar in the 3D frame with the wood texture on its body and neck. File > Open
# of the same lesson, and File > Open of it once more, draw the guitar as the first open did: the
# textured parts of the first screenshot (the pixels of the frame that are neither the background
# nor grey) keep their colours (the screenshots compared by python3 PIL). The lesson as Choose left
# it, saved for the first time, wears the same wood. A slide made by Create > Slide shows the same
# guitar the right way up (its light wooden body below its dark headstock and neck) in the same
# wood, also while Play > Play or Pause plays it, and so does the lesson opened again.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$(readlink -f "$1")
closer=$(readlink -f "$2")
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/frame_lib.sh"

song="$work/Lesson.lesson"

# wood_kept FIRST LATER X Y W H: the frame's box of the two shots. The guitar's wood is where the
# first shot is warm (red above blue by 40 levels or more: the wood textures' browns and yellows;
# the page's greys, the frame's background and the strings have none). Fails unless the first shot
# has a body's worth of it and the later one keeps at least nine in ten of those pixels within 40
# levels a channel, and its mean colour there within 12 levels. With "text" after the box, the
# later shot's text glyphs and their edges are left out.
wood_kept() {
  /usr/bin/python3 - "$work/$1.ppm" "$work/$2.ppm" "${@:3}" <<'PY'
import sys
from PIL import Image
a, b = Image.open(sys.argv[1]).convert("RGB"), Image.open(sys.argv[2]).convert("RGB")
x, y, w, h = (int(v) for v in sys.argv[3:7])
box = (x, y, x + w, y + h)
pa, pb = list(a.crop(box).getdata()), list(b.crop(box).getdata())
wood = [i for i, p in enumerate(pa) if p[0] - p[2] >= 40]
# With "text", the later shot's text glyphs (their white fill and black outline, and 2 pixels
# round them for their smoothed edges) over the wood are not counted: a title cell stands over the
# centred guitar's neck on one slide only.
if sys.argv[7:] == ["text"]:
    from PIL import ImageFilter
    glyph = Image.new("L", (w, h))
    glyph.putdata([255 if min(p) >= 250 or max(p) <= 40 else 0 for p in pb])
    near_glyph = list(glyph.filter(ImageFilter.MaxFilter(5)).getdata())
    wood = [i for i in wood if not near_glyph[i]]
if len(wood) * 50 < len(pa):
    print("the first open shows no guitar wood: %d warm pixels of %d" % (len(wood), len(pa)))
    sys.exit(1)
near = sum(1 for i in wood if max(abs(pa[i][k] - pb[i][k]) for k in range(3)) <= 40)
mean = lambda px: [sum(p[k] for p in px) / len(px) for k in range(3)]
ma, mb = mean([pa[i] for i in wood]), mean([pb[i] for i in wood])
far = max(abs(ma[k] - mb[k]) for k in range(3))
print("%d of %d wood pixels kept; mean (%.0f,%.0f,%.0f) then (%.0f,%.0f,%.0f)" % (near, len(wood), *ma, *mb))
sys.exit(0 if near * 10 >= len(wood) * 9 and far <= 12 else 1)
PY
}
# upright_wood FIRST LATER X Y W H: in the frame's box of the later shot the guitar stands upright:
# its wood (red above blue by 40 levels or more) in two shades, the light body and the dark neck
# and headstock, the light wood lower in the frame (its mean row) than the dark. And it wears the
# first shot's wood: the light wood's mean colour within 15 levels a channel, its extent within a
# third. Other cells may lie over the guitar on either slide, so the wood is compared as a whole.
upright_wood() {
  /usr/bin/python3 - "$work/$1.ppm" "$work/$2.ppm" "${@:3}" <<'PY'
import sys
from PIL import Image
x, y, w, h = (int(v) for v in sys.argv[3:7])
def wood(path):
    im = Image.open(path).convert("RGB").crop((x, y, x + w, y + h))
    light, dark = [], []
    for i, p in enumerate(im.getdata()):
        if p[0] - p[2] < 40:
            continue
        luma = (p[0] * 3 + p[1] * 6 + p[2]) / 10
        (light if luma >= 150 else dark if luma < 110 else []).append((i // w, p))
    return light, dark
la, _ = wood(sys.argv[1])
lb, db = wood(sys.argv[2])
if len(lb) < 500 or len(db) < 200:
    print("no guitar wood in the frame: %d light and %d dark pixels" % (len(lb), len(db)))
    sys.exit(1)
row = lambda px: sum(r for r, _ in px) / len(px)
mean = lambda px: [sum(p[k] for _, p in px) / len(px) for k in range(3)]
if row(lb) <= row(db):
    print("upside down: the light body's mean row %.0f is above the dark neck's %.0f" % (row(lb), row(db)))
    sys.exit(1)
ma, mb = mean(la), mean(lb)
far = max(abs(ma[k] - mb[k]) for k in range(3))
ratio = len(lb) / max(1, len(la))
print("body row %.0f below neck row %.0f; light wood (%.0f,%.0f,%.0f) against (%.0f,%.0f,%.0f), %.2f of its extent"
      % (row(lb), row(db), *mb, *ma, ratio))
sys.exit(0 if far <= 15 and 0.67 <= ratio <= 1.5 else 1)
PY
}
# QV_KEEP_SHOT=<prefix> keeps each as <prefix>-NAME.png.

# The lesson, made and saved by the set-up panel's Choose.
answers=("$song")
keep_setup_panel=1 start
choose_in_setup_panel
await "file(save,0) ...OK"
await_saves_written
xdotool windowsize --sync "$win" 1280 800
frame=$(await_frame "$win") || fail "the lesson made by Choose shows no 3D frame: $frame"
steady chosen
read -r cx cy cw ch <<<"$(box_place 3)"
verdict=$(upright_wood chosen chosen "$cx" "$cy" "$cw" "$ch") || fail "the lesson made by Choose: $verdict"
menu Right Right Return                     # Create > Slide
await "create(slide,0) ...OK"
frame=$(await_frame "$win") || fail "the slide made by Create > Slide shows no 3D frame: $frame"
steady made
verdict=$(upright_wood chosen made "$cx" "$cy" "$cw" "$ch") || fail "the slide made by Create > Slide: $verdict"
echo "made by Create > Slide: $verdict"
menu Right Right Right Right Right Home Down Down Return  # Play > Play or Pause
await "playback(play,0.0) ...OK"
for n in 1 2; do
  settle
  shot "playing-$n"
  verdict=$(upright_wood chosen "playing-$n" "$cx" "$cy" "$cw" "$ch") || fail "the new slide playing (shot $n): $verdict"
done
echo "the new slide playing: $verdict"
quit_by_close_box

# Opened at launch, then twice more by File > Open in the same run.
answers=("$song" "$song")
start "$song"
await "file(open,$song) ...OK"
xdotool windowsize --sync "$win" 1280 800
frame=$(await_frame "$win") || fail "the lesson opened at launch shows no 3D frame: $frame"
steady first
read -r fx fy fw fh <<<"$(box_place 3)"
for n in 1 2; do
  menu Down Down Return   # File > Open
  await_times "file(open,0) ...OK" "$n"
  frame=$(await_frame "$win") || fail "the lesson opened again (time $n) shows no 3D frame: $frame"
  steady "again-$n"
  [ "$(box_place 3)" = "$fx $fy $fw $fh" ] || fail "the 3D frame moved from $fx $fy $fw $fh to $(box_place 3)"
  verdict=$(upright_wood first "again-$n" "$fx" "$fy" "$fw" "$fh") ||
    fail "the lesson opened again (time $n): $verdict"
  verdict=$(wood_kept first "again-$n" "$fx" "$fy" "$fw" "$fh") ||
    fail "the lesson opened again (time $n) draws its guitar without the wood of the first open: $verdict"
  echo "opened again (time $n): $verdict"
done
# The lesson as Choose made and saved it wore the same wood (its neck was once drawn white).
verdict=$(wood_kept first chosen "$fx" "$fy" "$fw" "$fh" text) ||
  fail "the lesson made by Choose draws its guitar without the wood it wears when opened: $verdict"
echo "made by Choose: $verdict"
quit_by_close_box
echo "the lesson opened twice more in the run drew its guitar in the wood textures of the first open"
