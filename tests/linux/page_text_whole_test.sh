#!/usr/bin/env bash
# What a teacher types into the new project's title slide, in the running program under Xvfb. A
# double click on the template's "Subtitle" selects that placeholder, so the keys typed replace it
# ("Hi", not "SubtitleHi"); typed over again, quotes and angle brackets ("Say "hi" <now>") stay on
# the page and in the saved slide file, which xmllint reads as well-formed XML holding that text.
# The title then holds a line of each of Latin, Greek, Thai, Hebrew, Arabic and CJK in turn, pasted
# from the system clipboard (xdotool cannot type keys the server's keymap lacks): each is saved
# whole and drawn as Pango draws it in the same font (script_line_check.py: no missing-glyph box,
# Thai's marks on their letters, Arabic joined, Hebrew from the right), and while the Hebrew line is
# typed the caret stands at its left end after its last letter and at its right end after Home, each
# within half a letter, and Shift+End lights it whole.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"

start_saved_lesson
show_3d_frame
slide=$(slide_file "$song" 1)
subtitle() { xq "$slide" 'string(/slide/moviecanvas/moviecell[2]/@text)'; }
[ "$(subtitle)" = "Subtitle" ] || fail "the title slide's second cell reads \"$(subtitle)\", not Subtitle"
# The subtitle's middle: the template's box (the page's middle, 0.4 to 0.5 of its height from its
# foot) on the page the 3D frame centres.
read -r fx fy fw fh <<<"$(box_place 3)"
sx=$((fx + fw / 2)); sy=$((fy + fh * 566 / 1000))

xdotool mousemove --window "$win" "$sx" "$sy" click --repeat 2 --delay 80 1
settle
xdotool type "Hi"
xdotool key Escape
await "textedit(change_text,0) ...OK"
save_by_menu
[ "$(subtitle)" = "Hi" ] || fail "the keys typed after a double click on the placeholder gave \"$(subtitle)\", not Hi"

typed='Say "hi" <now>'
xdotool mousemove --window "$win" "$sx" "$sy" click --repeat 2 --delay 80 1
settle
xdotool key ctrl+a
xdotool type --delay 20 "$typed"
xdotool key Escape
await_times "textedit(change_text,0) ...OK" 2
shot marks
save_by_menu
xmllint --noout "$slide" 2>"$work/lint" || fail "the saved slide file is no well-formed XML: $(head -c 300 "$work/lint")"
[ "$(subtitle)" = "$typed" ] || fail "the text typed as \"$typed\" was saved as \"$(subtitle)\""

title() { xq "$slide" 'string(/slide/moviecanvas/moviecell[1]/@text)'; }
# The title's middle, above the subtitle; the page's breadth above the subtitle holds its line.
tx=$((fx + fw / 2)); ty=$((fy + fh * 40 / 100))
region="$((fx + fw * 2 / 100)) $((fy + fh * 20 / 100)) $((fx + fw * 98 / 100)) $((fy + fh * 535 / 1000))"
clipboard_reads() { [ "$(xclip -o -selection clipboard 2>/dev/null)" = "$1" ]; }
# caret_at NAME: the caret's x, the middle of what changes in the region between two shots, once
# it blinks (at most a narrow bar changes).
caret_seen() {
  shot "$1_a"
  settle
  shot "$1_b"
  caret_x=$(python3 - "$(dirname "$0")" "$work/$1_a.ppm" "$work/$1_b.ppm" $region <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from ppm import read_ppm
w, _, a = read_ppm(sys.argv[2])
_, _, b = read_ppm(sys.argv[3])
x0, y0, x1, y1 = map(int, sys.argv[4:8])
xs = [x for y in range(y0, y1) for x in range(x0, x1)
      if sum(abs(a[3 * (y * w + x) + c] - b[3 * (y * w + x) + c]) for c in range(3)) > 90]
if len(xs) > 20 and max(xs) - min(xs) <= 12:
    print((min(xs) + max(xs)) // 2)
PY
)
  [ -n "$caret_x" ]
}
caret_at() { wait_until "the caret to blink ($1)" caret_seen "$1"; }
lines=("Sphinx quartz" "Καλημέρα κόσμε" "สวัสดีชาวโลก น้ำปู" "你好世界，音乐" "مرحبا بالعالم" "שלום עולם")
edits=2
for line in "${lines[@]}"; do
  printf '%s' "$line" >"$work/clip.txt"
  xclip -quiet -selection clipboard -i "$work/clip.txt" >/dev/null 2>&1 &
  xclip_pid=$!
  wait_until "xclip to serve the clipboard" clipboard_reads "$line"
  xdotool mousemove --window "$win" "$tx" "$ty" click --repeat 2 --delay 80 1
  settle
  xdotool key ctrl+a ctrl+v
  if [ "$line" = "${lines[5]}" ]; then
    caret_at hebrew_end
    end_x=$caret_x
    xdotool key Home
    caret_at hebrew_home
    home_x=$caret_x
    # Shift+End from the line's right end selects it whole: lit from its right end to its left.
    xdotool key shift+End
    settle
    shot hebrew_lit
  fi
  # Escape keeps the text; a second one leaves the cell unselected, its frame and handles off the
  # line.
  xdotool key Escape
  edits=$((edits + 1))
  await_times "textedit(change_text,0) ...OK" $edits
  kill "$xclip_pid" 2>/dev/null || true
  xdotool key Escape
  steady line
  save_by_menu
  [ "$(title)" = "$line" ] || fail "the title pasted as \"$line\" was saved as \"$(title)\""
  python3 "$(dirname "$0")/script_line_check.py" "$work/line.ppm" $region "$line" "$work" >>"$work/lines" ||
    fail "$(tail -n 1 "$work/lines" | sed "s/^Failure: //")"
done
# The Hebrew line is centred on the cell while typed as when shown; its last letter is its leftmost.
read -r ink_left ink_right < <(python3 - "$(dirname "$0")" "$work/line.ppm" $region <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from ppm import read_ppm
w, _, px = read_ppm(sys.argv[2])
x0, y0, x1, y1 = map(int, sys.argv[3:7])
xs = [x for y in range(y0, y1) for x in range(x0, x1) if min(px[3 * (y * w + x):3 * (y * w + x) + 3]) >= 180]
print(min(xs), max(xs))
PY
)
# Within half a letter of the ends: the line's nine characters share its ink's width.
half=$(((ink_right - ink_left) / 18))
near() { [ "$1" -ge $(($2 - half)) ] && [ "$1" -le $(($2 + half)) ]; }
near "$end_x" "$ink_left" ||
  fail "after the Hebrew line's last letter the caret stands at x $end_x, not at the line's left end ($ink_left to $ink_right)"
near "$home_x" "$ink_right" ||
  fail "after Home on the Hebrew line the caret stands at x $home_x, not at the line's right end ($ink_left to $ink_right)"
# The selection's blue (the editors' blue, half covering) spans the line's ink, end to end.
read -r lit_left lit_right < <(python3 - "$(dirname "$0")" "$work/hebrew_lit.ppm" $region <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from ppm import read_ppm
w, _, px = read_ppm(sys.argv[2])
x0, y0, x1, y1 = map(int, sys.argv[3:7])
# A lit column holds a band of blue a good part of a line high, which the scene's thin blue axis
# behind the page does not.
def blue(x, y):
    r, g, b = px[3 * (y * w + x):3 * (y * w + x) + 3]
    return b > r + 60 and b > g + 30
xs = [x for x in range(x0, x1) if sum(blue(x, y) for y in range(y0, y1)) >= 12]
print(min(xs), max(xs)) if xs else print(-1, -1)
PY
)
near "$lit_left" "$ink_left" && near "$lit_right" "$ink_right" ||
  fail "the Hebrew line selected whole is lit from x $lit_left to $lit_right, not over its ink ($ink_left to $ink_right)"
quit_by_close_box
echo "the subtitle's placeholder was replaced by \"Hi\", and \"$typed\" was kept whole in the saved slide file;" \
  "title lines drawn as Pango draws them: $(paste -sd ';' "$work/lines");" \
  "the Hebrew line's caret at x $end_x after its last letter and $home_x after Home, lit $lit_left to $lit_right" \
  "when selected (its ink $ink_left to $ink_right)"
