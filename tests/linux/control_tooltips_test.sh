#!/usr/bin/env bash
# Each control's tooltip names what the control does, and each key does one thing, in the running
# program under Xvfb. The set-up panel's close button (its "•••") says "Close This Panel". The work
# view's controls: the Timeline's zoom - and + say "Zoom Out Fully" and
# "Zoom In Fully"; Ctrl+= shows the 3D Frame, whose four interaction buttons each say the mode a
# click on it then sets (the "drawmode" command it issues, "geo_interact,modeling" for "Modeling",
# and so on) and whose camera name's dot says "Viewpoint"; Ctrl+= back, the Timeline's - and +
# again say theirs (the 3D Frame's areas left where it was are not offered). The keys: Ctrl+. shows
# the Slide Panel; with the Instrument box shown (View > Show Instrument) Ctrl+., Ctrl+/ and Ctrl+2
# are its metronome, count-off and computer keys' input, and nothing else happens (no panel, no
# layer). The Instrument box's own close button (its caption's left end) closes it, also with
# recording armed from its dashboard just before (and the View menu shows it again), and no
# instrument is left hanging over the Timeline: the Timeline's pixels are those before it showed;
# the same after Escape closes it. Over the 3D Frame the box's BPM is the slide's, as over the
# Timeline.
# The same at other sizes and views, as the third argument says: "max" fills the screen with the
# window (QV_XVFB_SCREEN sizes it) and "side" shows the slide's media at the side (View > Slide
# Media in Inspector), "inspector" the Inspector there (and View > Inspector or Slides). With a
# side view the work box ends at the side view's left edge, where the 3D Frame's interaction
# buttons stand: the Timeline's zoom - and + lie under them, and said "Zoom View" and "Rotate View".
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
view=${3:-}
. "$(dirname "$0")/frontend_lib.sh"
# The box shows are logged lines ("quirabelle: floating box 9").
export QUIRABELLE_LOG_TO_STDERR=1

tooltips() { grep -c '^tooltip "' "$log" || true; }
more_tooltips_than() { [ "$(tooltips)" -gt "$1" ]; }
# hover WHAT X Y: rests the pointer on (X, Y) and sets $title to the tooltip that shows there (its
# text before the tab of a shortcut).
hover() {
  local what=$1 x=$2 y=$3 before
  before=$(tooltips)
  xdotool mousemove --window "$win" "$x" "$y"
  settle
  xdotool mousemove --window "$win" $((x + 1)) "$y"
  wait_until "a tooltip over the $what at ($x, $y)" more_tooltips_than "$before"
  title=$(grep '^tooltip "' "$log" | tail -n +$((before + 1)) | head -n 1 | sed 's/^tooltip "\(.*\)"$/\1/')
  title=${title%%$'\t'*}
  xdotool mousemove --window "$win" 500 400
  settle
}
expect_tooltip() {
  hover "$1" "$2" "$3"
  [ "$title" = "$4" ] || fail "the $1 says \"$title\", not \"$4\""
}

answers=()
keep_setup_panel=1 start
# The set-up panel the session starts with: its close button, the "•••" at its top left (31 and 21
# of its 624 x 580 from there), closes it without setting the slide up.
if [ -z "$view" ]; then
  wait_until "the set-up panel to show" box_shown 9
  read -r px py pw ph <<<"$(box_place 9)"
  expect_tooltip "set-up panel's close button" $((px + pw * 31 / 624)) $((py + ph * 21 / 580)) "Close This Panel"
fi
close_setup_panel
if [[ $view == *max* ]]; then
  read -r sw sh < <(xdpyinfo | awk '/dimensions:/ { split($2, d, "x"); print d[1], d[2] }')
  xdotool windowsize "$win" "$sw" "$sh"
  window_fills() { settle; eval "$(xdotool getwindowgeometry --shell "$win")"; [ "$WIDTH" = "$sw" ] && [ "$HEIGHT" = "$sh" ]; }
  wait_until "the window to fill the ${sw}x$sh screen" window_fills
fi
side_shown() { box_shown 4 || box_shown 6; }
if [[ $view == *side* || $view == *inspector* ]]; then
  view_entry 16                             # View > Slide Media in Inspector
  wait_until "the side view to show" side_shown
fi
if [[ $view == *inspector* ]]; then
  view_entry 15                             # View > Inspector or Slides
  wait_until "the Inspector to show at the side" box_shown 6
fi
eval "$(xdotool getwindowgeometry --shell "$win")"
read -r lx ly lw lh <<<"$(box_place 2)"
[ -n "$lh" ] || fail "the Timeline is not the work view at start: $boxes"
# The work view's top row: the Timeline's - 187 and + 32 left of its right edge.
timeline_zoom_tooltips() {
  expect_tooltip "Timeline's zoom - button ($1)" $((lx + lw - 187)) $((ly + 12)) "Zoom Out Fully"
  expect_tooltip "Timeline's zoom + button ($1)" $((lx + lw - 32)) $((ly + 12)) "Zoom In Fully"
}
timeline_zoom_tooltips "at start"

# The 3D Frame over the same area: its four interaction buttons 121 to 25 left of the box's right
# edge (the side view's place when a side view shows, the view's right edge when none does), 32
# apart; the camera name's dot 183 right of its left edge.
xdotool key --window "$win" ctrl+equal
wait_until "Ctrl+= to show the 3D Frame" box_shown 3
read -r fx fy fw fh <<<"$(box_place 3)"
declare -A mode=([Modeling]=modeling ["Pan View"]=pan ["Zoom View"]=zoom ["Rotate View"]=rotate)
said=()
for k in 0 1 2 3; do
  x=$((fx + fw - 121 + 32 * k)) y=$((fy + 11))
  hover "3D Frame's interaction button $k" "$x" "$y"
  [ -n "${mode[$title]:-}" ] || fail "the 3D Frame's interaction button $k says \"$title\", no interaction mode"
  said+=("$title")
  # A click sets the mode the tooltip named.
  before=$(grep -c "^drawmode(geo_interact," "$log" || true)
  xdotool mousemove --window "$win" "$x" "$y" click 1
  wait_until "the click on interaction button $k to set a mode" log_has_times "drawmode(geo_interact,${mode[$title]}) ...OK" 1
  now=$(grep "^drawmode(geo_interact," "$log" | tail -n +$((before + 1)) | head -n 1)
  [ "$now" = "drawmode(geo_interact,${mode[$title]}) ...OK" ] ||
    fail "the interaction button that says \"$title\" issued \"$now\""
done
[ "$(printf '%s\n' "${said[@]}" | sort -u | wc -l)" = 4 ] || fail "the four interaction buttons say: ${said[*]}"
expect_tooltip "3D Frame's camera name dot" $((fx + 183)) $((fy + 11)) "Viewpoint"
xdotool key --window "$win" ctrl+equal
wait_until "Ctrl+= to show the Timeline again" box_shown 2
timeline_zoom_tooltips "after the 3D Frame"

# Ctrl+. with no box over the view: the Slide Panel.
xdotool key --window "$win" ctrl+period
wait_until "Ctrl+. to show the Slide Panel" box_shown 9
close_setup_panel

# The Instrument box over the view takes the keys its tooltips name.
settle
shot before_instrument
view_entry 17                               # View > Show Instrument
await "drawmode(instrvisible,on) ...OK"
wait_until "the Instrument box to show" box_shown 5
# bpm_digits NAME: the dashboard's BPM value (80 to 135 from the box's left, 68 to 94 under its
# top) in the shot NAME, as the pixels' bytes in hexadecimal.
bpm_digits() {
  read -r ix iy _ _ <<<"$(box_place 5)"
  python3 - "$(dirname "$0")" "$work/$1.ppm" "$ix" "$iy" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from ppm import read_ppm_pixels
_, _, pixel = read_ppm_pixels(sys.argv[2])
x0, y0 = int(sys.argv[3]) + 80, int(sys.argv[4]) + 68
print(bytes(c for y in range(y0, y0 + 26) for x in range(x0, x0 + 55) for c in pixel(x, y)).hex())
PY
}
shot instrument_over_timeline
timeline_bpm=$(bpm_digits instrument_over_timeline)
panels=$(grep -c "^quirabelle: floating box 9" "$log" || true)
xdotool key --window "$win" ctrl+period
await "drawmode(metronome,on) ...OK"
xdotool key --window "$win" ctrl+slash
await "drawmode(countoff,on) ...OK"
xdotool key --window "$win" ctrl+2
await "drawmode(alphanumerictarget,instrument) ...OK"
settle
[ "$(grep -c "^quirabelle: floating box 9" "$log" || true)" = "$panels" ] || fail "Ctrl+. showed the Slide Panel over the Instrument box"
box_hidden 9 || fail "the Slide Panel shows over the Instrument box after its keys"
grep -q "^drawmode(framelayer," "$log" && fail "Ctrl+2 over the Instrument box also switched a layer"

# The box's own close button, at its caption's left end, after a press inside the box: the record
# dot of its dashboard (4 to 36 pixels from its left, 31 to 49 above its bottom) arms recording.
read -r ix iy iw ih <<<"$(box_place 5)"
xdotool mousemove --window "$win" $((ix + 20)) $((iy + ih - 40)) click 1
settle
xdotool mousemove --window "$win" $((ix + 17)) $((iy + 8)) click 1
wait_until "the Instrument box's close button to close it" box_hidden 5
# compare NAME: the Timeline's pixels are those before the instrument showed (the needle's column
# and the Transport aside): at most a few hundred of them differ.
compare() {
  settle
  shot "$1"
  python3 - "$(dirname "$0")" "$work/before_instrument.ppm" "$work/$1.ppm" "$lx" "$ly" "$lw" "$lh" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from ppm import read_ppm_pixels
_, _, a = read_ppm_pixels(sys.argv[2])
_, _, b = read_ppm_pixels(sys.argv[3])
x0, y0, w, h = map(int, sys.argv[4:8])
n = sum(1 for y in range(y0 + 30, y0 + h, 2) for x in range(x0, x0 + w, 2)
        if sum(abs(p - q) for p, q in zip(a(x, y), b(x, y))) > 60)
print(n)
PY
}
changed=$(compare closed)
[ "$changed" -le 300 ] || fail "after its close button, $changed sampled pixels of the Timeline differ from before the instrument showed"
view_entry 17
await_times "drawmode(instrvisible,on) ...OK" 2
wait_until "the Instrument box to show again" box_shown 5
xdotool key --window "$win" Escape
wait_until "Escape to close the Instrument box" box_hidden 5
changed=$(compare escaped)
[ "$changed" -le 300 ] || fail "after Escape, $changed sampled pixels of the Timeline differ from before the instrument showed"
# Over the 3D Frame, whose scene is then what is edited, the Instrument box shows the slide's own
# tempo, as it does over the Timeline.
xdotool key --window "$win" ctrl+equal
wait_until "Ctrl+= to show the 3D Frame" box_shown 3
view_entry 17
await_times "drawmode(instrvisible,on) ...OK" 3
wait_until "the Instrument box to show over the 3D Frame" box_shown 5
shot instrument_over_frame
[ "$(bpm_digits instrument_over_frame)" = "$timeline_bpm" ] ||
  fail "the Instrument box's BPM over the 3D Frame is not the one it showed over the Timeline (the slide's)"
xdotool key --window "$win" Escape
wait_until "Escape to close the Instrument box over the 3D Frame" box_hidden 5
quit_by_close_box
echo "the work view's controls said what they do (${said[*]}); Ctrl+. was the Slide Panel's, then the Instrument box's metronome; its close button and Escape left the Timeline as it was"
