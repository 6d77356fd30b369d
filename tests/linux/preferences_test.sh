#!/usr/bin/env bash
# The teacher's view comes back at the next start, in the running program under Xvfb with a home
# of the test's own: the lesson tests/linux/data/Scales.lesson opened from the command line, View >
# "Nodes or Objects" chosen, the program quit by its close box. The settings file under
# Quirabelle/ then holds UIStates.DrawModeGeoDrawMode 3 (read back by Python's configparser), and
# the next start issues "drawmode" with "geo_drawmode,nodes" before any click (the session's own
# commands are logged with the program's name), and the view is in the nodes: "Nodes or Objects"
# turns it back to the objects. Then Edit > "Preferences..." (Ctrl+,) shows the panel, whose "Done"
# label reads grey 0.9 in a screenshot (preferences_panel_check.py), each tab shows a picture on
# its tile, and Enter closes it.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
fixture=$3
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/frame_lib.sh"

# The session's own commands are logged lines: every line of the log reaches the script.
export QUIRABELLE_LOG_TO_STDERR=1
settings="$XDG_CONFIG_HOME/Quirabelle/Quirabelle.ini"
checker="$(dirname "$0")/preferences_panel_check.py"
answers=()
start "$lesson"
frame=$(await_frame "$win") || fail "the lesson's view does not show its 3D frame: $frame"
# The first run knows no stored view: the session starts on the objects.
await 'quirabelle: drawmode(geo_drawmode,objects) ...OK'
# "Nodes or Objects" is the fourteenth of View's entries.
view_entry 14
await 'drawmode(geo_drawmode,nodes) ...OK'
quit_by_close_box

[ -f "$settings" ] || fail "no settings file was written at $settings"
stored=$(/usr/bin/python3 - "$settings" <<'PY'
import configparser, sys
ini = configparser.ConfigParser(interpolation=None)
ini.optionxform = str
ini.read(sys.argv[1], encoding="utf-8")
print(ini["General"]["UIStates.DrawModeGeoDrawMode"])
PY
) || fail "the settings file holds no UIStates.DrawModeGeoDrawMode: $(cat "$settings")"
[ "$stored" = 3 ] || fail "UIStates.DrawModeGeoDrawMode is stored as $stored, not 3"

# The second start, no lesson named: the nodes come back before anything is clicked.
start
await 'quirabelle: drawmode(geo_drawmode,nodes) ...OK'
grep -qxF 'quirabelle: drawmode(geo_drawmode,objects) ...OK' "$log" && fail "the second start issued the objects draw mode"
# The view is in the nodes indeed: the same menu entry now turns it back to the objects.
view_entry 14
await 'drawmode(geo_drawmode,objects) ...OK'

# Edit > "Preferences..." (Ctrl+,) shows the panel, its "Done" label in the panel's grey 0.9.
xdotool key ctrl+comma
await 'quirabelle: floating box 7'
# Each screenshot is of a frame drawn after what the script did.
settle
xwd -silent -id "$win" | convert xwd:- "$work/preferences.ppm"
[ -n "${QV_KEEP_SHOT:-}" ] && cp "$work/preferences.ppm" "$QV_KEEP_SHOT"
# The panel's place as the program reports it: its height follows the tab shown.
read -r px py pw ph <<<"$(box_place 7)"
[ -n "$px" ] || fail "the program reports no Preferences panel: $boxes"
reading=$(/usr/bin/python3 "$checker" "$work/preferences.ppm" "$px" "$py" "$pw" "$ph") ||
  fail "the Preferences panel shows no Done label: $reading"
# Each of the six tabs shows a picture on its tile: light ink in the middle of the tile, where a
# blank tile is one flat grey (the tabs share the panel's width less 11 on each side).
icons=$(/usr/bin/python3 - "$(dirname "$0")" "$work/preferences.ppm" "$px" "$py" "$pw" <<'PY'
import sys
from collections import Counter
sys.path.insert(0, sys.argv[1])
from ppm import read_ppm_pixels
_, _, pixel = read_ppm_pixels(sys.argv[2])
px, py, pw = map(int, sys.argv[3:6])
inked = []
for i in range(6):
    cx, cy = int(px + 11 + (pw - 22) / 6 * (i + 0.5)), py + 51
    box = [pixel(x, y) for y in range(cy - 5, cy + 6) for x in range(cx - 5, cx + 6)]
    tile = Counter(box).most_common(1)[0][0]
    inked.append(sum(1 for p in box if sum(p) - sum(tile) > 120))
print(" ".join(map(str, inked)))
sys.exit(0 if min(inked) >= 4 else 1)
PY
) || fail "a Preferences tab shows a blank tile (light pixels on each: $icons)"
# Enter closes the panel as its Done button does: its label is gone from the next screenshot.
xdotool key Return
settle
xwd -silent -id "$win" | convert xwd:- "$work/closed.ppm"
[ -n "${QV_KEEP_SHOT:-}" ] && cp "$work/closed.ppm" "$QV_KEEP_SHOT.closed.ppm"
! /usr/bin/python3 "$checker" "$work/closed.ppm" "$px" "$py" "$pw" "$ph" >/dev/null || fail "Enter left the Preferences panel shown"
quit_by_close_box
echo "stored draw mode: $stored; panel: $reading; the tabs' pictures' light pixels: $icons"
