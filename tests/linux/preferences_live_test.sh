#!/usr/bin/env bash
# The synthesizer's reverb set in the Preferences panel takes effect when the panel closes, in the
# running program under Xvfb with a home of its own: the lesson tests/linux/data/Scales.lesson
# opened, Edit > "Preferences..." (Ctrl+,), the MIDI tab, 0.8 typed into "Synth Reverb" and the
# panel closed by its "Done" button. The synthesizer then reports the reverb 0.80 at once, without
# a restart: the program logs what the synthesizer answers once the panel's values are applied.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
# Opened from a copy, as every script's lesson is: the open takes the lesson's lock, which the tree's
# own lesson must never hold while other scripts copy it.
fixture=$3
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/frame_lib.sh"

# The program's own lines (the synthesizer's answers among them) reach the script.
export QUIRABELLE_LOG_TO_STDERR=1
answers=()
start "$lesson"
await "file(open,$lesson) ...OK"
await_frame "$win" >/dev/null || fail "the lesson's view does not show its 3D frame"
# The session's start applies the stored values: the catalogue's 0.5.
await_start "quirabelle: synthesizer settings: reverb 0.50,"

xdotool key ctrl+comma
await 'quirabelle: floating box 7'
settle
read -r px py pw ph <<<"$(box_place 7)"
[ -n "$px" ] || fail "the program reports no Preferences panel: $boxes"
# The panel's layout from its top edge: the six tabs share its width inside margins of 12 pixels,
# 61 pixels down; the rows, 21 apart, hang 88.5 pixels below the top (row 1 the first of the tab).
left=$((px + 12)); right=$((px + pw - 12))
tab_x() { awk -v l="$left" -v r="$right" -v j="$1" 'BEGIN { w = (r - l + 1) / 6; printf "%d", l - 1 + (j + 0.5) * w }'; }
xdotool mousemove --window "$win" "$(tab_x 3)" $((py + 61)) click 1    # the MIDI tab
# "Synth Reverb" is the MIDI tab's 22nd row, below the General tab's 13: the tab shows once the
# panel has drawn that row's white value box, from 4 to 137 pixels right of the panel's middle.
reverb_x=$((px + pw / 2 + 60)); reverb_y=$((py + 88 + 21 * 22))
reverb_row_shown() {
  settle
  shot midi
  reading=$(PYTHONPATH="$(dirname "$0")" python3 -c '
import sys
from ppm import read_ppm_pixels
w, h, px = read_ppm_pixels(sys.argv[1])
print(min(px(int(sys.argv[2]), int(sys.argv[3]))))
' "$work/midi.ppm" "$reverb_x" "$reverb_y")
  [ "${reading:-0}" -gt 200 ]
}
wait_until "the Preferences panel to show its MIDI tab's Synth Reverb row" reverb_row_shown
# The panel has grown to the MIDI tab's rows: its place again, for its "Done" button.
read -r px py pw ph <<<"$(box_place 7)"
# "Synth Reverb" is the MIDI tab's 22nd row: its value box opens the floating text field.
xdotool mousemove --window "$win" "$reverb_x" "$reverb_y" click 1
settle
xdotool key ctrl+a
xdotool type --delay 20 "0.8"
xdotool key Return
# The entry's end logs nothing of its own: the barrier is the program having handled the keys.
settle
# "Done", 72 pixels in from the panel's right edge and 44 up from its bottom.
applied_times() { [ "$(grep -c "^quirabelle: synthesizer settings: " "$log" || true)" -ge "$1" ]; }
applied=$(grep -c "^quirabelle: synthesizer settings: " "$log" || true)
xdotool mousemove --window "$win" $((px + pw - 72)) $((py + ph - 44)) click 1
wait_until "the panel's values to be applied" applied_times $((applied + 1))
line=$(grep "^quirabelle: synthesizer settings: " "$log" | tail -n 1)
grep -q "^quirabelle: synthesizer settings: reverb 0.80, " <<<"$line" ||
  fail "after Done the synthesizer reports: $line"
box_hidden 7 || fail "Done left the Preferences panel shown"
quit_by_close_box
echo "Done applied the reverb at once: $line"
