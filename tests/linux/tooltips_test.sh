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
# the Timeline toggle names, switches the work view. At 640 x 420 the switch bar's toggles and its
# layer strip do not overlap.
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

answers=()
keep_setup_panel=1
start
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
hover "set-up panel's tempo dot" "$(at_x 549)" "$(at_y 35)" "BPM Popup"
hover "set-up panel's project browse button" "$(at_x 584)" "$(at_y 67)" "Save Project"
hover "set-up panel's reference media dot" "$(at_x 270)" "$(at_y 99)" "Available Ref Media Popup"
hover "set-up panel's reference media browse button" "$(at_x 292)" "$(at_y 99)" "Select Reference Movie or Audio"
hover "set-up panel's notation browse button" "$(at_x 588)" "$(at_y 99)" \
  "Select Notation Score or Guitar/Bass Tablature"
hover "set-up panel's images dot" "$(at_x 568)" "$(at_y 131)" "Available Images Popup"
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
# The notes' three entries each carry a popup dot at the bar's right edge, each with its tooltip.
for k in 3 4 5; do
  hover "actions entry $k's popup dot" $((bx + bw - 12)) $((bottom - 213 + 35 * k)) "Popup - Keyframe Type Menu"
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
# In a window of 640 x 420 the switch bar's toggles and its layer strip keep apart: the open
# actions area rises only to 48 under the last toggle's bottom (260 under the bar's top).
xdotool windowsize "$win" 640 420
bar_short() { settle; read -r bx by bw bh <<<"$(box_place 0)"; [ -n "$bh" ] && [ "$bh" -lt 420 ]; }
wait_until "the switch bar to follow the window to 640 x 420" bar_short
cx=$((bx + bw / 2)) top=$by bottom=$((by + bh))
hover "Timeline toggle at 640 x 420" "$cx" $((top + 140)) "Timeline View"
hover "Object Panel toggle at 640 x 420" "$cx" $((top + 240)) "Object Panel"
layers=$((top + 260 + 4 + 12))
[ "$layers" -lt "$bottom" ] || fail "no room for the layer strip under the toggles in a bar $bh high"
hover "back layer switch at 640 x 420" $((cx - 27)) "$layers" "Back Layer"
hover "front layer switch at 640 x 420" $((cx + 27)) "$layers" "Front Layer"
quit_by_close_box
echo "${#shown[@]} buttons of the set-up panel, the switch bar, the Timeline and the Transport each showed their tooltip; $(tr '\n' ';' <"$work/contrast")"
