#!/usr/bin/env bash
# File > Export > Instrument Texture Template... of the generated guitar, in the running program
# under Xvfb: a lesson set up with the set-up panel's first template (Title + Guitar) exports the
# template PNG. Read with python3 PIL beside the source picture the program paints it on (its
# resource kd_stringed_user.jpg): the PNG has the source's size; the body's faces are white in each
# of the three fields of the stringed texture's layout (the top, the back and the sides band, as the
# texture's own picture lays them out); no face is drawn across the gutters between the fields or in
# the margins round them, and every pixel left unpainted is the source's own.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$(readlink -f "$1")
closer=$(readlink -f "$2")
. "$(dirname "$0")/frontend_lib.sh"
source_picture="$(dirname "$app")/../resources/kd_stringed_user.jpg"
[ -f "$source_picture" ] || fail "the program's resources hold no kd_stringed_user.jpg beside $app"

song="$work/Lesson.lesson"
template="$work/Template.png"
answers=("$song" "$template")
keep_setup_panel=1 start
choose_in_setup_panel
await "file(save,0) ...OK"
await_saves_written
menu Down Down Down Down Down Down Down Down Right Down Down Down Down Return  # File > Export > Instrument Texture Template...
await "file(export,instrument_texture) ...OK"
[ -s "$template" ] || fail "the export wrote no template"
grep -q '^alert ' "$log" && fail "the export raised an alert: $(grep '^alert ' "$log" | head -1)"

/usr/bin/python3 - "$template" "$source_picture" <<'PY' || fail "the template is not the body's layout over the source"
import sys
from PIL import Image
made = Image.open(sys.argv[1]).convert("RGB")
source = Image.open(sys.argv[2]).convert("RGB")
if made.size != source.size:
    sys.exit("Failure: the template is %dx%d, its source %dx%d" % (made.size + source.size))
W, H = made.size
a, s = made.load(), source.load()
white = lambda p: p == (255, 255, 255)
# The stringed texture's fields (u and v from 0 to 1, v upwards): the top, the back, the sides.
fields = {"top": (0.01, 0.26, 0.49, 0.99), "back": (0.51, 0.26, 0.99, 0.99), "sides": (0.01, 0.01, 0.99, 0.24)}
def rows(v0, v1):  # image rows, top first, strictly inside v0..v1
    return range(H - int(v1 * H) + 1, H - 1 - int(v0 * H))
def cols(u0, u1):
    return range(int(u0 * W) + 2, int(u1 * W) - 1)
report = []
for name, (u0, v0, u1, v1) in fields.items():
    n = sum(1 for y in rows(v0, v1) for x in cols(u0, u1) if white(a[x, y]))
    area = len(rows(v0, v1)) * len(cols(u0, u1))
    report.append("%s %.0f%%" % (name, 100.0 * n / area))
    if n < area // 20:
        sys.exit("Failure: the %s field is %d of %d pixels white: the body's faces are not drawn there" % (name, n, area))
# The gutters and margins, a pixel clear of the fields' edges, where no face of one field lies.
clear = [(x, y) for x in cols(0.49, 0.51) for y in rows(0.26, 0.99)]
clear += [(x, y) for x in range(W) for y in rows(0.24, 0.26)]
clear += [(x, y) for x in list(range(0, int(0.01 * W) - 1)) + list(range(int(0.99 * W) + 2, W)) for y in range(H)]
drawn = [(x, y) for (x, y) in clear if white(a[x, y])]
if drawn:
    sys.exit("Failure: %d pixels between the fields are white, the first at %s" % (len(drawn), drawn[0]))
# What is not painted is the source as it was (the two JPEG decoders may differ by a few levels).
far = max((max(abs(p[k] - q[k]) for k in range(3)) for p, q in zip(made.getdata(), source.getdata()) if not white(p)), default=0)
if far > 8:
    sys.exit("Failure: an unpainted pixel differs from the source by %d" % far)
print("template %dx%d, white: %s; gutters clear; unpainted pixels within %d of the source" % (W, H, ", ".join(report), far))
PY
quit_by_close_box
echo "the generated guitar's texture template was written over its source"
