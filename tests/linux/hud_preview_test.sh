#!/usr/bin/env bash
# The computer-keyboard HUD in the real program under Xvfb, its window at 1280 x 800: with
# "View.ShowKBCallout" on (its default) and the Instrument box shown, the box's keys button (the
# main menu keeps only its safe items while the box shows) switches the HUD with the typed keys'
# target: a 590 x 240 callout of key captions over the view (the region that changed between the
# two screenshots, with light caption pixels in it); Drums, picked from the instrument menu of the
# box's caption dot, changes its captions to the drum names. The screenshots are read by
# hud_check.py; the HUD's is kept when QV_KEEP_SHOT names a file. Quits by the close box.
#
# Then the Inspector preview and the Object panel, on a second start with the lesson given third
# (tests/linux/data/FrameMeshes.lesson, its first cell given a solid red fill): with the Inspector
# shown and the red cell selected, a press on the preview's Fill swatch (the red block at the top
# of the Inspector's column; the chosen fill kind's button under it shows the red too) brings up
# the colour panel, whose scripted answer "color 0.5 0.25 1 1"
# logs "color(rgba,0.500|0.250|1.000|1.000) ...OK" and turns the cell blue-violet in the
# screenshot. View > Object Panel shows the panel; its "Exercises" tab, then "New Step", log
# "exercise(exstep,0) ...OK" and a second step's row with its "Step 2" appears under the first;
# "Done" closes the panel.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$(readlink -f "$1")
closer=$(readlink -f "$2")
fixture=$(readlink -f "$3")
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/frame_lib.sh"
check="$(cd "$(dirname "$0")" && pwd)/hud_check.py"

# The instrument menu's answer.
answers=("Drums")
cd "$work"
start
xdotool windowsize --sync "$win" 1280 800
settle

view_entry 17   # View > Show Instrument
await "drawmode(instrvisible,on) ...OK"
# The box has settled once two shots in a row, a frame apart, agree.
rm -f "$work/before.ppm" "$work/previous.ppm"
wait_until "the Instrument box to stop changing" steady_shot before

# The keys button, at the left of the box's instrument view (237 pixels in from the box's left,
# past the dashboard), 4 to 36 across it and 4 to 24 above the box's bottom, switches the typed
# keys' target: the HUD comes or goes with it, whichever the stored target was.
keys_button() {
  read -r bx by bw bh <<<"$(box_place 5)"
  [ -n "$bx" ] || fail "the Instrument box is not among the shown boxes: $boxes"
  xdotool mousemove --window "$win" $((bx + 257)) $((by + bh - 14)) click 1
}
keys_button
await "drawmode(alphanumerictarget,instrument) ...OK"
reading=""
hud_switched() {
  shot switched
  reading=$(python3 "$check" callout "$work/before.ppm" "$work/switched.ppm")
}
wait_until "the HUD's callout to come or go with the keys' target" hud_switched
case "$reading" in Failure:*) fail "${reading#Failure: }" ;; esac
read -r x0 y0 x1 y1 which n <<<"$reading"
echo "the HUD's callout at ($x0, $y0)-($x1, $y1) with $n light pixels"
if [ "$which" = A ]; then
  # It went away: switched back, it shows again. The view logs a command's answer only when it
  # differs from the last one, so the frames tell that the second press has been handled.
  keys_button
  # Shown again: the callout's pixels are those of the first shot.
  hud_back() {
    shot hud
    ! python3 "$check" changed "$work/before.ppm" "$work/hud.ppm" "$x0" "$y0" "$x1" "$y1" >/dev/null
  }
  wait_until "the HUD to come back when the keys play the instrument again" hud_back
else
  cp "$work/switched.ppm" "$work/hud.ppm"
fi
[ -n "${QV_KEEP_SHOT:-}" ] && convert "$work/hud.ppm" "$QV_KEEP_SHOT"

# The HUD hangs over the box's caption, whose dot opens the instrument menu: the callout button,
# just above the keys button (26 to 46 above the box's bottom), puts the HUD away first, and once
# Drums is picked shows it again.
callout_button() {
  read -r bx by bw bh <<<"$(box_place 5)"
  xdotool mousemove --window "$win" $((bx + 257)) $((by + bh - 36)) click 1
}
callout_button
hud_away() {
  shot away
  python3 "$check" changed "$work/hud.ppm" "$work/away.ppm" "$x0" "$y0" "$x1" "$y1" >/dev/null
}
wait_until "the callout button to put the HUD away" hud_away
# The caption's dot, 12 pixels inside the box's right edge in the middle of the caption's 20 rows
# at its top, opens the instrument menu, answered "Drums".
read -r bx by bw _ <<<"$(box_place 5)"
xdotool mousemove --window "$win" $((bx + bw - 12)) $((by + 10)) click 1
await_start 'menu "MenuColumnTrack" ['
await "drawmode(instrument,drums) ...OK"
settle
shot drums_away
callout_button
# The HUD is back (the region differs from the drums' shot without it) with other captions.
drum_captions() {
  shot drums
  python3 "$check" changed "$work/drums_away.ppm" "$work/drums.ppm" "$x0" "$y0" "$x1" "$y1" >/dev/null &&
    reading=$(python3 "$check" changed "$work/hud.ppm" "$work/drums.ppm" "$x0" "$y0" "$x1" "$y1")
}
wait_until "the drums' captions to change the HUD" drum_captions
case "$reading" in Failure:*) fail "drums: ${reading#Failure: }" ;; esac
echo "the drums' captions changed $reading pixels of the HUD"
quit_by_close_box

# ---- The Inspector preview's colour and the Object panel's new step ----
cp -r "$fixture" "$work/Looks.lesson"
/usr/bin/python3 - "$work/Looks.lesson" <<'PY'
import glob, re, sys
path = glob.glob(sys.argv[1] + "/Slide/*.xli")[0]
text = open(path, encoding="utf-8").read()
def recolour(m):
    cell = re.sub(r'fill_fill="\d+"', 'fill_fill="1"', m.group(0), count=1)
    return re.sub(r'color_fill="[^"]*"', 'color_fill="1.000, 0.000, 0.000, 1.000"', cell, count=1)
open(path, "w", encoding="utf-8").write(re.sub(r"<moviecell [^>]*>", recolour, text, count=1))
PY
answers=("color 0.5 0.25 1 1")
start "$work/Looks.lesson"
xdotool windowsize --sync "$win" 1280 800
await_frame "$win" >/dev/null || fail "the lesson's view does not show its 3D frame"
view_entry 16   # View > Show Slides/Inspector View
await "drawmode(sideview,on) ...OK"
view_entry 15   # View > Inspector or Slides: the Inspector
await "drawmode(side_drawmode,inspector) ...OK"
# The Inspector's column, where the program has laid it (box 6).
wait_until "the Inspector to show" box_shown 6
read -r ix iy iw ih <<<"$(box_place 6)"
eval "$(xdotool getwindowgeometry --shell "$win")"
# The colour at a window point, as "r g b".
pixel() {
  xwd -silent -id "$win" | convert xwd:- -crop "1x1+$1+$2" -depth 8 txt:- | tail -1 |
    sed -E 's/.*\(([0-9.]+),([0-9.]+),([0-9.]+).*/\1 \2 \3/' | awk '{printf "%d %d %d\n", $1, $2, $3}'
}
# The red cell lies in the page's upper left, at 22% of the view's width and a third of its height.
cx=$((WIDTH * 22 / 100)); cy=$((HEIGHT * 33 / 100))
read -r r g b <<<"$(pixel "$cx" "$cy")"
[ "$r" -gt 150 ] && [ "$g" -lt 90 ] && [ "$b" -lt 90 ] || fail "the first cell is not red at start: $r $g $b"
xdotool mousemove --window "$win" "$cx" "$cy" click 1
# The Fill swatch: the topmost block of red in the Inspector's column (the stroke's "none" line and
# the texture strip's cross lie lower). The preview draws it once the selection reaches it.
swatch=""
red_swatch() {
  swatch=$(xwd -silent -id "$win" | convert xwd:- -crop "${iw}x${ih}+${ix}+${iy}" +repage -depth 8 txt:- |
    awk -F'[(),: ]+' 'NR > 1 && $3 > 150 && $4 < 90 && $5 < 90 { x[n + 0] = $1; y[n + 0] = $2; n++ }
      END {
        if (!n) exit 1
        top = y[0]; for (i = 1; i < n; i++) if (y[i] < top) top = y[i]
        for (i = 0; i < n; i++) if (y[i] < top + 30) { sx += x[i]; sy += y[i]; m++ }
        if (m < 200) exit 1
        printf "%d %d\n", sx / m, sy / m
      }')
}
wait_until "the Inspector preview to show a red Fill swatch for the selected red cell" red_swatch
read -r sx sy <<<"$swatch"
echo "the preview's Fill swatch at ($((ix + sx)), $((iy + sy)))"
# The row of fill kinds under the swatch: the chosen one, Solid, shows the fill's red through its
# blue rim (an overlay painted opaque once covered every kind's button).
solid=$(xwd -silent -id "$win" | convert xwd:- -crop "${iw}x${ih}+${ix}+${iy}" +repage -depth 8 txt:- |
  awk -F'[(),: ]+' -v lo=$((sy + 25)) -v hi=$((sy + 80)) \
    'NR > 1 && $2 >= lo && $2 <= hi && $3 > 150 && $4 < 90 && $5 < 90 { n++ } END { print n + 0 }')
[ "$solid" -ge 100 ] || fail "the chosen fill kind's button under the swatch shows no red ($solid pixels)"
echo "the chosen fill kind's button shows the fill's red ($solid pixels)"
xdotool mousemove --window "$win" $((ix + sx)) $((iy + sy)) click 1
await "colorpanel -> 0.5 0.25 1 1"
await "color(rgba,0.500|0.250|1.000|1.000) ...OK"
# Read beside the selected cell's centre handle.
rgb=""
blue_violet() {
  read -r r g b <<<"$(pixel $((cx - 50)) "$cy")"
  rgb="$r $g $b"
  [ "$b" -gt 180 ] && [ "$r" -gt 80 ] && [ "$r" -lt 180 ] && [ "$g" -lt 120 ]
}
wait_until "the colour panel's pick to turn the cell blue-violet" blue_violet
echo "the colour panel's pick turned the cell $rgb"

# View > Object Panel: its box (10) where the program has laid it, 430 x 640 (90 to 520 across, 32
# below the view's top, when the window is 1280 x 800).
view_entry 2
wait_until "the Object panel to show" box_shown 10
read -r px ptop pw ph <<<"$(box_place 10)"
echo "the Object panel at ($px, $ptop), $pw x $ph"
# The body inside the box's margins: tabs from 18 to 419 across the box, 60 to 116 below its top;
# the button strip's middle 86 above its bottom; "New Step" 30 to 124 across.
tab_y=$((ptop + 11 + 49)); tab_x=$((px + 18 + 401 * 5 / 6))
xdotool mousemove --window "$win" "$tab_x" "$tab_y" click 1
settle                                      # the Exercises tab chosen and drawn
shot steps_before
xdotool mousemove --window "$win" $((px + 77)) $((ptop + ph - 64)) click 1
await "exercise(exstep,0) ...OK"
# The lesson has one step: the new one is the second block of the step column (26 to 126 across
# the box), which starts 8 below the list's top (77 below the body's top), a step 96 tall and 16
# apart.
list_top=$((ptop + 11 + 77 + 8 + 96 + 16))
reading=""
new_step_row() {
  shot steps_after
  reading=$(python3 "$check" row "$work/steps_before.ppm" "$work/steps_after.ppm" $((px + 26)) "$list_top" $((px + 126)) $((list_top + 96)))
}
wait_until "New Step to add a row to the Object panel" new_step_row
case "$reading" in Failure:*) fail "New Step: ${reading#Failure: }" ;; esac
[ -n "${QV_KEEP_SHOT:-}" ] && convert "$work/steps_after.ppm" "${QV_KEEP_SHOT%.*}-steps.png"
echo "New Step added a row to the Object panel ($reading changed and light pixels)"
# "Done", at the body's lower right (313 to 407 across the box, 29 above the body's bottom), closes
# the panel: the view behind it shows again where the new row was.
xdotool mousemove --window "$win" $((px + 360)) $((ptop + ph - 10 - 19)) click 1
panel_closed() {
  shot closed
  python3 "$check" changed "$work/steps_after.ppm" "$work/closed.ppm" $((px + 26)) "$list_top" $((px + 126)) $((list_top + 96)) >/dev/null
}
wait_until "Done to close the Object panel" panel_closed
quit_by_close_box
