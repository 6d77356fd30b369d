# Typing into a text cell of the page as a teacher does it, for the front-end scripts (sourced after
# frontend_lib.sh and lesson_lib.sh, whose settle, shot, menus and xq it uses).
#
# enter_text_cell SLIDE I FX FY FW FH: the text cell I of the slide file SLIDE, saved with its box
# (read with xmllint), on the page the window shows at FX FY FW FH (slide_picture_check.py frame; the
# height may be 0, for the 848 x 478 page's). A click on the page away from every cell lets it go,
# a click on the cell's middle selects it, Return starts the typing and "Hi q" with Escape is kept;
# then a click away, a double click on the cell and "!" with a click away again. The saved slide
# must read "Hi q!" in the cell, the cell's pixels must change from its placeholder to the typed
# text, all of them inside its box, and no key may have run a command (the space played the slide,
# letters switched the side column). What it found is left in $typed_said; it fails the script
# otherwise.
# The commands the log holds, the text edits and saves aside.
other_commands() { grep -a '^[a-z]*(.*) \.\.\.' "$log" | grep -cv '^textedit(\|^file(save,' || true; }
enter_text_cell() {
  local slide=$1 i=$2 fx=$3 fy=$4 fw=$5 fh=$6 count k a cell_list="" edits before_commands
  [ "$fh" -gt 0 ] || fh=$((fw * 478 / 848))
  count=$(xq "$slide" 'count(/slide/moviecanvas/moviecell)')
  for ((k = 1; k <= count; k++)); do
    for a in tx0 ty0 tx1 ty1; do cell_list+="$(xq "$slide" "string(/slide/moviecanvas/moviecell[$k]/@$a)") "; done
  done
  # The cell's middle and a place of the page in no cell's box, as window pixels.
  local places
  # shellcheck disable=SC2086
  places=$(python3 - "$i" "$fx" "$fy" "$fw" "$fh" $cell_list <<'PY'
import sys
i, fx, fy, fw, fh = (int(v) for v in sys.argv[1:6])
v = [float(x) for x in sys.argv[6:]]
boxes = [(min(v[k], v[k + 2]), min(v[k + 1], v[k + 3]), max(v[k], v[k + 2]), max(v[k + 1], v[k + 3])) for k in range(0, len(v), 4)]
x0, y0, x1, y1 = boxes[i - 1]
at = lambda x, y: (round(fx + x * fw), round(fy + (1 - y) * fh))
away = next(((x, y) for y in (0.97, 0.03, 0.5, 0.75, 0.25) for x in (0.97, 0.03, 0.5, 0.25, 0.75)
             if not any(b[0] - 0.02 <= x <= b[2] + 0.02 and b[1] - 0.02 <= y <= b[3] + 0.02 for b in boxes)), None)
if away is None:
    print("Failure: no place of the page lies away from every cell")
    sys.exit(1)
print(*at((x0 + x1) / 2, (y0 + y1) / 2), *at(*away))
PY
  ) || fail "$places"
  local cx cy ax ay
  read -r cx cy ax ay <<<"$places"
  edits=$(grep -cxF "textedit(change_text,0) ...OK" "$log" || true)
  xdotool mousemove --window "$win" "$ax" "$ay" click 1
  settle
  shot untyped
  before_commands=$(other_commands)
  xdotool mousemove --window "$win" "$cx" "$cy" click 1
  settle
  xdotool key Return
  xdotool type --delay 20 "Hi q"
  xdotool key Escape
  await_times "textedit(change_text,0) ...OK" $((edits + 1))
  xdotool mousemove --window "$win" "$ax" "$ay" click 1
  settle
  xdotool mousemove --window "$win" "$cx" "$cy" click --repeat 2 --delay 80 1
  settle
  xdotool type "!"
  xdotool mousemove --window "$win" "$ax" "$ay" click 1
  await_times "textedit(change_text,0) ...OK" $((edits + 2))
  settle
  shot typed
  [ "$(other_commands)" = "$before_commands" ] ||
    fail "a click or a key typed into the text cell at ($cx, $cy) ran a command: $(grep -a '^[a-z]*(.*) \.\.\.' "$log" | grep -v '^textedit(' | tail -n 2)"
  save_by_menu
  local text
  text=$(xq "$slide" "string(/slide/moviecanvas/moviecell[$i]/@text)")
  [ "$text" = "Hi q!" ] || fail "the text cell clicked at ($cx, $cy) and typed into reads \"$text\", not \"Hi q!\""
  # Its box once typed (the text may have changed its height), with its box before.
  local typed_box=""
  for a in tx0 ty0 tx1 ty1; do typed_box+="$(xq "$slide" "string(/slide/moviecanvas/moviecell[$i]/@$a)") "; done
  local first_box
  first_box=$(tr ' ' '\n' <<<"$cell_list" | sed -n "$((4 * i - 3)),$((4 * i))p" | tr '\n' ' ')
  # shellcheck disable=SC2086
  python3 - "$(dirname "${BASH_SOURCE[0]}")" "$work/untyped.ppm" "$work/typed.ppm" "$fx" "$fy" "$fw" "$fh" $first_box $typed_box \
    >"$work/typed-check" 2>&1 <<'PY' || fail "$(cat "$work/typed-check")"
import sys
sys.path.insert(0, sys.argv[1])
from ppm import read_ppm_pixels
w, h, a = read_ppm_pixels(sys.argv[2])
_, _, b = read_ppm_pixels(sys.argv[3])
fx, fy, fw, fh = (int(v) for v in sys.argv[4:8])
v = [float(x) for x in sys.argv[8:16]]
x0, x1 = fx + min(v[0], v[2], v[4], v[6]) * fw - 2, fx + max(v[0], v[2], v[4], v[6]) * fw + 2
y0, y1 = fy + (1 - max(v[1], v[3], v[5], v[7])) * fh - 2, fy + (1 - min(v[1], v[3], v[5], v[7])) * fh + 2
inside = outside = 0
for y in range(fy, fy + fh):
    for x in range(fx, fx + fw):
        if sum(abs(p - q) for p, q in zip(a(x, y), b(x, y))) <= 60:
            continue
        if x0 <= x <= x1 and y0 <= y <= y1:
            inside += 1
        else:
            outside += 1
if inside < 30 or outside > 0:
    print("Failure: typing into the text cell at (%d, %d)-(%d, %d) changed %d of its pixels and %d of the page's beside it"
          % (x0, y0, x1, y1, inside, outside))
    sys.exit(1)
print("typed \"Hi q!\" after a click and a double click: %d pixels of the cell changed, none beside it" % inside)
PY
  typed_said=$(cat "$work/typed-check")
}
