#!/usr/bin/env bash
# Every button of the set-up panel the session starts with (the tempo, reference media and images
# dots, the browse buttons of the project, the reference media, the notation and the images, Cancel
# and Choose; the media rows' kind icons and their empty slots' dots), of the switch bar (the slideshow preview, the four panel and view toggles, the three
# frame-layer switches, the actions header, the six entries of the notes group and their three popup
# dots, the Timeline and 3D Frame toggles' badges), of the Timeline (its zoom - and + buttons) and of the
# Transport (the keyframe button, its kinds, back to start, play, forward to end, loop) shows a
# tooltip of its own when the pointer rests on it, under Xvfb. The buttons are found from the
# boxes' places the program reports (box 9 the set-up panel, box 0 the switch bar, box 1 the
# Transport) and the boxes' own layout; the tooltip is the one the platform logs. A browse button
# says what the panel it opens is titled. The panel's captions and the Timeline ruler's numbers read
# at 4.5:1 or more against what is behind them (contrast_check.py). No two tooltips name the same shortcut, and Ctrl+=, which
# the Timeline toggle names, switches the work view. At 640 x 420 every control of the switch bar and
# of each Preferences tab lies inside the window (the bar's drawn smaller, the Advanced tab's rows
# scrolled into it by the wheel), and the panel's Done closes it; the set-up panel's and the object
# panel's too, each closed by its own button, and the Instrument box lies inside the window.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"

tooltips() { grep -c '^tooltip "' "$log" || true; }
more_tooltips_than() { [ "$(tooltips)" -gt "$1" ]; }

# hover WHAT X Y EXPECTED: rests the pointer on (X, Y) and checks the tooltip that shows.
hover() {
  local what=$1 x=$2 y=$3 expected=$4 before title
  before=$(tooltips)
  xdotool mousemove --window "$win" "$x" "$y"
  settle
  xdotool mousemove --window "$win" $((x + 1)) "$y"
  wait_until "a tooltip over the $what at ($x, $y)" more_tooltips_than "$before"
  title=$(grep '^tooltip "' "$log" | tail -n +$((before + 1)) | head -n 1 | sed 's/^tooltip "\(.*\)"$/\1/')
  [ -n "$title" ] || fail "the $what shows an empty tooltip"
  [ "${title%%$'\t'*}" = "$expected" ] || fail "the $what shows the tooltip \"$title\", not \"$expected\""
  shown+=("$title")
  # Away from every button, so that the next rest starts a tooltip of its own.
  xdotool mousemove --window "$win" $((WIDTH / 2)) $((HEIGHT / 2))
  settle
}

# The window starts at 640 x 420, the place a last session left in the settings: the splash of the
# first frames, larger than the view, shows whole and square, as large as the view lets it
# (session_start_check.py reads the shots; once its bottom rows were cut). The window then takes
# 1024 x 700 for the checks that follow.
mkdir -p "$XDG_CONFIG_HOME/Quirabelle"
printf '[General]\nWindow.Frame="0,0,640,420"\n' >"$XDG_CONFIG_HOME/Quirabelle/Quirabelle.ini"
answers=()
keep_setup_panel=1
start_shots=1 start
eval "$(xdotool getwindowgeometry --shell "$win")"
[ "$WIDTH x $HEIGHT" = "640 x 420" ] || fail "the window started at $WIDTH x $HEIGHT, not the 640 x 420 of the settings"
read -r _ top _ view_h <<<"$(box_place 0)"
[ -n "$view_h" ] || fail "the Switch Bar is not among the shown boxes: $boxes"
side=$(( view_h < 512 ? view_h : 512 ))
for f in "$work"/start-*.xwd; do convert "$f" "${f%.xwd}.ppm" 2>/dev/null || true; done
mapfile -t shots < <(ls -v "$work"/start-*.ppm 2>/dev/null)
splash=$(/usr/bin/python3 "$(dirname "$0")/session_start_check.py" --side "$side" "$top" "${shots[@]}") ||
  fail "at 640 x 420 the first frames show no whole splash $side pixels square: $splash"
case "$splash" in
  "splash at ($(( (WIDTH - side) / 2 )), "*|"splash at ($(( (WIDTH - side + 1) / 2 )), "*) ;;
  *) fail "at 640 x 420 the splash is not centred: $splash" ;;
esac
if [ -n "${QV_SHOT_DIR:-}" ]; then
  mkdir -p "$QV_SHOT_DIR"
  convert "$work/${splash##* in }" "$QV_SHOT_DIR/tooltips_test-splash.png"
fi
xdotool windowsize --sync "$win" 1024 700
eval "$(xdotool getwindowgeometry --shell "$win")"
shown=()
# The set-up panel's elements in its own layout, 624 x 580 from its top left, as press_setup_panel
# counts them.
wait_until "the set-up panel to show" box_shown 9
read -r px py pw ph <<<"$(box_place 9)"
at_x() { echo $((px + pw * $1 / 624)); }
at_y() { echo $((py + ph * $1 / 580)); }
# The texts read at 4.5:1 or more (WCAG 2.1 AA) against what is drawn behind them: the set-up
# panel's captions under the template and instrument pictures, and the Timeline ruler's numbers
# right of the panel (in the band between the ruler's two black lines, found in the shot).
shot setup
read -r lx ly lw lh <<<"$(box_place 2)"
ruler=$(python3 - "$(dirname "$0")" "$work/setup.ppm" $((px + pw + 10)) $((lx + lw - 10)) "$ly" $((ly + lh)) <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from ppm import read_ppm
width, height, pixels = read_ppm(sys.argv[2])
x0, x1, y0, y1 = map(int, sys.argv[3:7])
# The bottom line has the ticks through it: nine in ten of its pixels black.
black = lambda y: sum(pixels[3 * (y * width + x):3 * (y * width + x) + 3] == b"\0\0\0" for x in range(x0, x1)) >= 0.9 * (x1 - x0)
band = [y for y in range(y0, min(y1, height) - 19) if black(y) and black(y + 19)]
print("%d %d %d %d" % (x0, band[0] + 1, x1, band[0] + 13) if band else "")
PY
)
[ -n "$ruler" ] || fail "no Timeline ruler shows right of the set-up panel"
printf '%s\n' "template caption $(at_x 90) $(at_y 317) $(at_x 290) $(at_y 339)" \
  "instrument caption $(at_x 55) $(at_y 482) $(at_x 155) $(at_y 509)" \
  "Timeline ruler numbers $ruler" |
  python3 "$(dirname "$0")/contrast_check.py" "$work/setup.ppm" 4.5 >"$work/contrast" || fail "$(cat "$work/contrast")"
hover "set-up panel's tempo dot" "$(at_x 549)" "$(at_y 35)" "Choose a Tempo"
hover "set-up panel's project browse button" "$(at_x 584)" "$(at_y 67)" "Save Project"
hover "set-up panel's reference media dot" "$(at_x 270)" "$(at_y 99)" "Choose a Movie or Audio Already in the Lesson"
hover "set-up panel's reference media browse button" "$(at_x 292)" "$(at_y 99)" "Select Reference Movie or Audio"
hover "set-up panel's notation browse button" "$(at_x 588)" "$(at_y 99)" \
  "Select Notation Score or Guitar/Bass Tablature"
hover "set-up panel's images dot" "$(at_x 568)" "$(at_y 131)" "Choose an Image Already in the Lesson"
hover "set-up panel's images browse button" "$(at_x 590)" "$(at_y 131)" "Select Image Files"
# The media rows' signs: each kind's icon, and the dot of a slot still empty (the new slide has no
# reference media and no images).
hover "set-up panel's reference media icon" "$(at_x 45)" "$(at_y 99)" "Reference Movie or Audio"
hover "set-up panel's notation icon" "$(at_x 342)" "$(at_y 99)" "Notation Score or Guitar/Bass Tablature"
hover "set-up panel's images icon" "$(at_x 45)" "$(at_y 131)" "Image Files"
hover "set-up panel's empty reference media dot" "$(at_x 166)" "$(at_y 99)" "No Reference Movie or Audio Chosen"
for k in 0 1 2 3; do
  hover "set-up panel's empty image dot $((k + 1))" "$(at_x $((137 + 118 * k)))" "$(at_y 131)" "No Image Chosen"
done
hover "set-up panel's Cancel" "$(at_x 447)" "$(at_y 551)" "Cancel"
hover "set-up panel's Choose" "$(at_x 553)" "$(at_y 551)" "Choose"
close_setup_panel

read -r bx by bw bh <<<"$(box_place 0)"
[ -n "$bh" ] || fail "the switch bar is not shown: $boxes"
cx=$((bx + bw / 2)) top=$by bottom=$((by + bh))
hover "slideshow preview" "$cx" $((top + 30)) "Preview - Click To Play Slideshow"
hover "Slide Panel toggle" "$cx" $((top + 90)) "Slide Panel"
hover "Timeline toggle" "$cx" $((top + 140)) "Timeline View"
hover "3D Frame toggle" "$cx" $((top + 190)) "3D Frame View"
# The new project's slide has tracks and a 3D scene: both toggles carry their badge at the bar's right.
hover "Timeline toggle's badge" $((bx + bw - 10)) $((top + 140)) "This Slide Has Tracks"
hover "3D Frame toggle's badge" $((bx + bw - 10)) $((top + 190)) "A 3D Scene Is Open"
hover "Object Panel toggle" "$cx" $((top + 240)) "Object Panel"
# The frame-layer strip and the actions header stand 240 above the bar's bottom while it is open.
layers=$((bottom - 278))
hover "back layer switch" $((cx - 27)) "$layers" "Back Layer"
hover "3D instrument layer switch" "$cx" "$layers" "3D Instrument Layer"
hover "front layer switch" $((cx + 27)) "$layers" "Front Layer"
hover "actions header" $((bx + 40)) $((bottom - 252)) "Actions"
entries=("New Slide " "Create Section " "New Text Cell" "Create Note - On Staff or Tablature" \
         "Create Rest - On Staff Only" "Create Note Group - On Staff Only")
for k in "${!entries[@]}"; do
  hover "actions entry $k" "$cx" $((bottom - 213 + 35 * k)) "${entries[$k]}"
done
# The notes' three entries each carry a popup dot at the bar's right edge, each with its tooltip,
# which says what it picks.
for k in 3 4 5; do
  hover "actions entry $k's popup dot" $((bx + bw - 12)) $((bottom - 213 + 35 * k)) "Choose What This Button Makes"
done
# The Timeline's zoom buttons, in its top row: - 187 and + 32 left of its right edge.
read -r lx ly lw lh <<<"$(box_place 2)"
[ -n "$lh" ] || fail "the Timeline is not shown: $boxes"
hover "Timeline's zoom - button" $((lx + lw - 187)) $((ly + 12)) "Zoom Out Fully"
hover "Timeline's zoom + button" $((lx + lw - 32)) $((ly + 12)) "Zoom In Fully"

read -r tx ty tw th <<<"$(box_place 1)"
[ -n "$th" ] || fail "the Transport is not shown: $boxes"
ty=$((ty + th / 2))
hover "keyframe button" $((tx + 20)) "$ty" "Create Keyframe "
hover "keyframe kinds" $((tx + 47)) "$ty" "Keyframe Types"
hover "back-to-start button" $((tx + tw - 106)) "$ty" "Back To Start"
hover "play button" $((tx + tw - 76)) "$ty" "Play/Pause"
hover "forward-to-end button" $((tx + tw - 46)) "$ty" "Forward to End "
hover "loop button" $((tx + tw - 16)) "$ty" "Loop "
# One shortcut, one action: no two tooltips name the same key, and the one the Timeline toggle names
# switches the work view.
dups=$(printf '%s\n' "${shown[@]}" | grep $'\t' | sed 's/^[^\t]*\t*//' | sort | uniq -d)
[ -z "$dups" ] || fail "more than one tooltip names the shortcut $dups"
timeline_named=$(printf '%s\n' "${shown[@]}" | grep '^Timeline View'$'\t' | sed 's/^[^\t]*\t*//')
[ "$timeline_named" = "Ctrl+=" ] || fail "the Timeline toggle names the shortcut \"$timeline_named\", not Ctrl+="
settle
was_frame=$(box_place 3)
xdotool key --window "$win" ctrl+equal
work_view_switched() { settle; [ "$(box_place 3)" != "$was_frame" ]; }
wait_until "Ctrl+= to switch the work view" work_view_switched
# In a window of 640 x 420 every control the switch bar and the Preferences panel report lies
# inside the window, the bar's toggles, layer switches and entries apart from one another (the bar
# draws them smaller), and each shows its tooltip where the report places it.
xdotool windowsize "$win" 640 420
bar_short() { settle; read -r bx by bw bh <<<"$(box_place 0)"; [ -n "$bh" ] && [ "$bh" -lt 420 ]; }
wait_until "the switch bar to follow the window to 640 x 420" bar_short
eval "$(xdotool getwindowgeometry --shell "$win")"
# control NAME: "x y width height" of a control of the last settle's report; nothing when not drawn.
control() { tr ' ' '\n' <<<"${boxes#* controls }" | awk -F'[:,]' -v k="$1" 'NF == 5 && $1 == k { print $2, $3, $4, $5 }'; }
# at_control NAME: its middle.
at_control() { local x y w h; read -r x y w h <<<"$(control "$1")"; echo "$((x + w / 2)) $((y + h / 2))"; }
# click_control NAME: a click on its middle.
click_control() { local x y; read -r x y <<<"$(at_control "$1")"; xdotool mousemove --window "$win" "$x" "$y" click 1; }
# controls_fit PATTERN: the reported controls whose names match lie inside the window, and those of
# the switch bar's toggles, layer switches and entries overlap none of the others.
controls_fit() {
  reading=$(python3 - "$WIDTH" "$HEIGHT" "$1" "${boxes#* controls }" <<'PY'
import re, sys
width, height, pattern = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
boxes = {m[0]: tuple(map(int, m[1:])) for m in re.findall(r"(\S+):(-?\d+),(-?\d+),(\d+),(\d+)", sys.argv[4].split(" needle ")[0])}
boxes = {k: v for k, v in boxes.items() if re.fullmatch(pattern, k)}
bad = [f"{k} at {v} outside {width} x {height}" for k, v in boxes.items()
       if v[0] < 0 or v[1] < 0 or v[0] + v[2] > width or v[1] + v[3] > height]
apart = sorted(k for k in boxes if re.fullmatch(r"bar[2-5]|layer\d|entry\d", k))
for i, a in enumerate(apart):
    for b in apart[i + 1:]:
        (ax, ay, aw, ah), (bx, by, bw, bh) = boxes[a], boxes[b]
        if ax < bx + bw and bx < ax + aw and ay < by + bh and by < ay + ah: bad.append(f"{a} overlaps {b}")
print("; ".join(bad) if bad else f"{len(boxes)} controls inside")
sys.exit(1 if bad or not boxes else 0)
PY
)
}
settle
controls_fit 'bar.*|layer.*|entry.*|dot.*' || fail "at 640 x 420 the switch bar's controls do not fit: $reading"
bar_fit=$reading
[ -n "$(control entry5)" ] || fail "at 640 x 420 the switch bar reports no sixth action entry: $boxes"
small=("bar3 Timeline View" "bar5 Object Panel" "layer2 Back Layer" "layer0 Front Layer")
for k in "${!entries[@]}"; do small+=("entry$k ${entries[$k]}"); done
for c in "${small[@]}"; do
  read -r x y <<<"$(at_control "${c%% *}")"
  hover "${c%% *} at 640 x 420" "$x" "$y" "${c#* }"
done

# Edit > "Preferences..." at 640 x 420: on each tab every control it shows lies inside the window;
# the Advanced tab's rows that find no room scroll into it with the wheel, down to the row before
# the OpenGL tab's first; its "Done" closes the panel.
xdotool key --window "$win" ctrl+comma
wait_until "the Preferences panel to show" box_shown 7
# rows: the positions of the rows the last report shows, in order.
rows() { tr ' ' '\n' <<<"${boxes#* controls }" | sed -n 's/^prefs-row\([0-9]*\):.*/\1/p' | tr '\n' ' '; }
shown_tab=""
tab_shown() { settle; [ -n "$(control prefs-done)" ] && [ -n "$(rows)" ] && [ "$(rows)" != "$shown_tab" ]; }
for j in 0 1 2 3 4 5; do
  read -r x y <<<"$(at_control prefs-tab$j)"
  [ -n "$y" ] || fail "the Preferences panel reports no tab $j: $boxes"
  if [ "$j" -gt 0 ]; then
    xdotool mousemove --window "$win" "$x" "$y" click 1
    wait_until "the Preferences tab $j to show its rows" tab_shown
  else
    wait_until "the Preferences panel to show its rows" tab_shown
  fi
  shown_tab=$(rows)
  controls_fit 'prefs-.*' || fail "at 640 x 420 the Preferences tab $j's controls do not fit: $reading"
  [ "$j" = 5 ] && opengl_first=${shown_tab%% *}
  [ "$j" = 4 ] || continue
  # The Advanced tab: the wheel over its rows until they stop moving, every row seen once in order.
  [ -n "$(control prefs-scroll)" ] || fail "the Advanced tab shows all its rows at 640 x 420 with no scroll bar: $boxes"
  seen=" $shown_tab"
  read -r x y <<<"$(at_control prefs-row${shown_tab%% *})"
  while :; do
    before=$(rows)
    xdotool mousemove --window "$win" "$x" "$y" click 5
    settle
    [ "$(rows)" = "$before" ] && break
    seen="$seen $(rows)"
    controls_fit 'prefs-.*' || fail "at 640 x 420 the scrolled Advanced tab's controls do not fit: $reading"
  done
  advanced_rows=$(tr ' ' '\n' <<<"$seen" | grep . | sort -nu | tr '\n' ' ')
  advanced_last=$(tr ' ' '\n' <<<"$advanced_rows" | grep . | tail -n 1)
  read -r x y <<<"$(at_control prefs-done)"
  advanced_done="$x $y"
done
# The Advanced tab's rows ran in one run up to the OpenGL tab's first, none left out; shown again
# (from its top) its Done stands where it stood, and a click on it closes the panel.
first=${advanced_rows%% *}
[ "$(seq -s ' ' "$first" "$advanced_last") " = "$advanced_rows" ] || fail "the Advanced tab showed the rows $advanced_rows, not one run"
[ $((advanced_last + 1)) = "$opengl_first" ] || fail "the Advanced tab's rows ended at $advanced_last, the OpenGL tab begins at $opengl_first"
click_control prefs-tab4
wait_until "the Preferences tab Advanced to show again" tab_shown
read -r x y <<<"$(at_control prefs-done)"
[ "$x $y" = "$advanced_done" ] || fail "the Advanced tab's Done moved from $advanced_done to $x $y"
xdotool mousemove --window "$win" "$x" "$y" click 1
wait_until "Done to close the Preferences panel" box_hidden 7

# The set-up panel, shown by the switch bar's Slide Panel toggle, moves and lowers itself into the
# window at 640 x 420: every element of it inside; its Cancel closes it.
click_control bar2
wait_until "the set-up panel to show at 640 x 420" box_shown 9
controls_fit 'setup.*' || fail "at 640 x 420 the set-up panel's elements do not fit: $reading"
setup_fit=$reading
click_control setup29
wait_until "Cancel to close the set-up panel" box_hidden 9
# The object panel, by the Object Panel toggle, the same way: its tabs, list and buttons inside;
# its Done closes it.
click_control bar5
wait_until "the object panel to show at 640 x 420" box_shown 10
controls_fit 'objects-.*' || fail "at 640 x 420 the object panel's controls do not fit: $reading"
[ -n "$(control objects-done)" ] || fail "the object panel reports no Done: $boxes"
objects_fit=$reading
click_control objects-done
wait_until "Done to close the object panel" box_hidden 10
# View > Show Instrument: the Instrument box, its dashboard at its left, as wide as the window.
view_entry 17
wait_until "the Instrument box to show at 640 x 420" box_shown 5
read -r ix iy iw ih <<<"$(box_place 5)"
[ "$ix" -ge 0 ] && [ "$iy" -ge 0 ] && [ $((ix + iw)) -le "$WIDTH" ] && [ $((iy + ih)) -le "$HEIGHT" ] ||
  fail "at 640 x 420 the Instrument box lies at $ix,$iy, $iw x $ih, not inside the window"
quit_by_close_box
echo "${#shown[@]} buttons of the set-up panel, the switch bar, the Timeline and the Transport each showed their tooltip; $(tr '\n' ';' <"$work/contrast"); at 640 x 420 the switch bar's $bar_fit, the Advanced tab's rows $advanced_rows, the set-up panel's $setup_fit, the object panel's $objects_fit"
