#!/usr/bin/env bash
# Edit > Cut of a text cell, then Edit > Paste, in the running program under Xvfb: the new lesson's
# title cell is clicked, cut (the saved slide, read with xmllint, no longer holds it) and pasted
# with nothing selected: the cell is back on the page, with its text and its box, once, in the
# saved slide; the Edit menu names the paste ("Undo Paste"), and its undo takes the cell out again.
# (The paste looked for a selected cell to paste beside, found none, placed nothing and still made
# an "Undo Paste" step.) The page's pixels in the cell's box come back as they were, the cell
# selected, before the Cut.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"
. "$(dirname "$0")/frame_lib.sh"
here="$(cd "$(dirname "$0")" && pwd)"

start_saved_lesson
slide=$(slide_file "$song" 1)
# The title: the slide's first text cell (kind 0) holding a text, and its box.
title=$(xq "$slide" 'string((/slide/moviecanvas/moviecell[@cell="0" and @text!=""])[1]/@text)')
[ -n "$title" ] || fail "the new lesson's slide holds no titled text cell"
titled="/slide/moviecanvas/moviecell[@cell='0' and @text='$title']"
box() { local a; for a in tx0 ty0 tx1 ty1; do printf '%s ' "$(xq "$slide" "string(($titled)[1]/@$a)")"; done; }
count() { xq "$slide" "count($titled)"; }
box_before=$(box)
[ "$(count)" = 1 ] || fail "the slide holds $(count) cells titled \"$title\", not one"
await_frame "$win" >/dev/null || fail "the lesson's view does not show its 3D frame"
settle
shot before
frame=$(python3 "$here/slide_picture_check.py" frame "$work/before.ppm") || fail "no page in the shot: $frame"
read -r fx fy fw _ <<<"$frame"
fh=$((fw * 478 / 848))
# The cell's middle as a window pixel.
read -r cx cy <<<"$(python3 -c 'import sys
fx, fy, fw, fh = (int(v) for v in sys.argv[1:5]); x0, y0, x1, y1 = (float(v) for v in sys.argv[5:9])
print(round(fx + (x0 + x1) / 2 * fw), round(fy + (1 - (y0 + y1) / 2) * fh))' "$fx" "$fy" "$fw" "$fh" $box_before)"
# edit_names WORDS: the Edit menu's last report names WORDS among its entries.
edit_names() { grep '^menubar "Edit"' "$log" | tail -n 1 | grep -qF "$1"; }

xdotool mousemove --window "$win" "$cx" "$cy" click 1
settle
shot selected
menu Right Down Down Return                 # Edit > Cut
await "cut() ...OK"
save_by_menu
[ "$(count)" = 0 ] || fail "after Edit > Cut of the title cell at ($cx, $cy) the saved slide still holds it"
settle
shot cut

menu Right Down Down Down Down Return       # Edit > Paste, nothing selected
await "paste() ...OK"
# The Edit menu as it opened for the Paste (the program reports a menu when it opens).
edit_names "[Undo Cut, " && edit_names " Paste, " ||
  fail "the Edit menu after the Cut did not offer its undo and Paste: $(grep '^menubar "Edit"' "$log" | tail -n 1)"
save_by_menu
[ "$(count)" = 1 ] || fail "after Edit > Paste the saved slide holds $(count) cells titled \"$title\", not the cut one back"
[ "$(box)" = "$box_before" ] || fail "the pasted title cell lies at $(box), not where it was cut from ($box_before)"
settle
shot pasted
[ -z "${QV_KEEP_SHOT:-}" ] || convert "$work/pasted.ppm" "$QV_KEEP_SHOT"
# The page in the cell's box, selected before the Cut, after the Cut and after the Paste (the paste
# selects what it placed): the Cut took the title's pixels away, the Paste gave back each of them.
python3 - "$work/selected.ppm" "$work/cut.ppm" "$work/pasted.ppm" "$fx" "$fy" "$fw" "$fh" $box_before <<'PY' ||
import sys
def read(path):
    data = open(path, "rb").read()
    fields, i = [], 0
    while len(fields) < 4:
        while data[i:i + 1].isspace():
            i += 1
        if data[i:i + 1] == b"#":  # a comment, to the line's end
            i = data.index(b"\n", i)
            continue
        j = i
        while not data[j:j + 1].isspace():
            j += 1
        fields.append(data[i:j])
        i = j
    return int(fields[1]), data[i + 1:]
fx, fy, fw, fh = (int(v) for v in sys.argv[4:8])
x0, y0, x1, y1 = (float(v) for v in sys.argv[8:12])
(w, selected), (_, cut), (_, pasted) = (read(p) for p in sys.argv[1:4])
left, right = sorted((round(fx + x0 * fw), round(fx + x1 * fw)))
top, bottom = sorted((round(fy + (1 - y1) * fh), round(fy + (1 - y0) * fh)))
at = [3 * (y * w + x) for y in range(top, bottom) for x in range(left, right)]
differ = lambda a, b: sum(a[k:k + 3] != b[k:k + 3] for k in at)
gone, back = differ(selected, cut), differ(selected, pasted)
if gone < len(at) // 20:
    print("Failure: the Cut changed only %d of the title box's %d pixels" % (gone, len(at)))
    sys.exit(1)
if back > len(at) // 100:
    print("Failure: %d of the title box's %d pixels differ after the Paste from before the Cut" % (back, len(at)))
    sys.exit(1)
print("the title box's pixels: %d of %d gone with the Cut, %d differing after the Paste" % (gone, len(at), back))
PY
  fail "the pasted title does not draw as before the Cut"

menu Right Return                           # Edit > Undo of the paste
settle
edit_names "[Undo Paste, " || fail "Edit's first entry did not read Undo Paste: $(grep '^menubar "Edit"' "$log" | tail -n 1)"
save_by_menu
[ "$(count)" = 0 ] || fail "after Edit > Undo of the paste the saved slide still holds the pasted cell"
echo "Cut and Paste of the title cell \"$title\" gave it back at $box_before; its undo took it out again"
quit_by_close_box
