#!/usr/bin/env bash
# One choice, one highlight, and the choice is what the preferences keep, in the running program
# under Xvfb at 1280 x 800. A click on the set-up panel's second guitar model (S-Style Electric)
# turns its caption green; the caption bands of the other four models of the row stay grey, with
# not one green pixel (the tile after the chosen one took the caption's green under its picture).
# A click on the first template and Down then pick the third (Title + Bass), and Choose sets the slide up: Preferences >
# General then shows a Template field, and after Create > Slide (an audio slide for the bass) the
# field reads the same, pixel for pixel, and the settings file (read by Python's configparser)
# keeps the third template, 2, where the new slide wrote its own, 8.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$(readlink -f "$1")
closer=$(readlink -f "$2")
. "$(dirname "$0")/frontend_lib.sh"
export QUIRABELLE_LOG_TO_STDERR=1
settings="$XDG_CONFIG_HOME/Quirabelle/Quirabelle.ini"

song="$work/Song.lesson"
answers=("$song")
keep_setup_panel=1 start
xdotool windowsize --sync "$win" 1280 800
wait_until "the set-up panel to show" box_shown 9
read -r px py pw ph <<<"$(box_place 9)"
# Points of the panel at its own layout's X/624 and Y/580 from its top left.
at() { echo $((px + pw * $1 / 624)) $((py + ph * $2 / 580)); }
# The models' first row: five tiles 105.5 apart from 103, their caption bands from 480 to 508.
read -r x y <<<"$(at 208 430)"
xdotool mousemove --window "$win" "$x" "$y" click 1
settle
shot picked
bands=""
for i in 0 1 2 3 4; do
  read -r bx0 by0 <<<"$(at $((103 + 1055 * i / 10 - 40)) 480)"
  read -r bx1 by1 <<<"$(at $((103 + 1055 * i / 10 + 40)) 508)"
  bands+="$bx0 $by0 $bx1 $by1 "
done
greens=$(python3 - "$(dirname "$0")" "$work/picked.ppm" $bands <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from ppm import read_ppm_pixels
_, _, pixel = read_ppm_pixels(sys.argv[2])
b = list(map(int, sys.argv[3:]))
counts = []
for i in range(5):
    x0, y0, x1, y1 = b[4 * i:4 * i + 4]
    counts.append(sum(1 for y in range(y0, y1) for x in range(x0, x1)
                      if (lambda p: p[1] - max(p[0], p[2]) > 25)(pixel(x, y))))
print(" ".join(map(str, counts)))
PY
)
read -r g0 g1 g2 g3 g4 <<<"$greens"
[ "$g1" -ge 20 ] || fail "the chosen model's caption is not green ($g1 green pixels; the row's bands: $greens)"
for g in "$g0" "$g2" "$g3" "$g4"; do
  [ "$g" -eq 0 ] || fail "a model not chosen shows green in its caption band (green pixels of the five bands: $greens)"
done

# prefs_shot NAME: Preferences (Ctrl+,) shown, its General tab shot, closed by Return; sets the
# panel's place (qx qy).
prefs_shot() {
  local before
  before=$(grep -cxF 'quirabelle: floating box 7' "$log" || true)
  xdotool key --window "$win" ctrl+comma
  wait_until "the Preferences panel to show" log_has_times 'quirabelle: floating box 7' $((before + 1))
  settle
  read -r qx qy _ _ <<<"$(box_place 7)"
  [ -n "$qx" ] || fail "the Preferences panel is not among the shown boxes: $boxes"
  shot "$1"
  xdotool key --window "$win" Return
  wait_until "the Preferences panel to close" box_hidden 7
}
# The templates take the keys once one is clicked: the first, then Down to the third, Title + Bass.
read -r x y <<<"$(at 190 240)"
xdotool mousemove --window "$win" "$x" "$y" click 1
xdotool key Down
choose_in_setup_panel
wait_until "Choose to save the set-up lesson" log_has_times "file(save,0) ...OK" 1
await_saves_written
wait_until "the set-up panel to close after its Choose" box_hidden 9
prefs_shot chosen
menu Right Right Return                     # Create > Slide
await "create(slide,0) ...OK"
prefs_shot after
# The Template field: the second row of the General tab, its value box 300 to 445 across.
same=$(python3 - "$(dirname "$0")" "$work/chosen.ppm" "$work/after.ppm" "$qx" "$qy" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from ppm import read_ppm_pixels
_, _, a = read_ppm_pixels(sys.argv[2])
_, _, b = read_ppm_pixels(sys.argv[3])
qx, qy = int(sys.argv[4]), int(sys.argv[5])
box = [(x, y) for y in range(qy + 141, qy + 162) for x in range(qx + 300, qx + 445)]
ink = sum(1 for x, y in box if max(a(x, y)) < 90)
differ = sum(1 for x, y in box if sum(abs(p - q) for p, q in zip(a(x, y), b(x, y))) > 30)
print("%d %d" % (ink, differ))
PY
)
read -r ink differ <<<"$same"
[ "$ink" -ge 30 ] || fail "the Preferences panel shows no Template value where it was looked for ($ink dark pixels)"
[ "$differ" -eq 0 ] || fail "after Create > Slide the Template field reads otherwise than the template chosen ($differ pixels differ)"
quit_by_close_box
stored=$(python3 - "$settings" <<'PY'
import configparser, sys
ini = configparser.ConfigParser(interpolation=None)
ini.optionxform = str
ini.read(sys.argv[1], encoding="utf-8")
print(ini["General"]["General.Template"])
PY
) || fail "the settings file holds no General.Template"
[ "$stored" = 2 ] || fail "the settings keep the template $stored, not the third one chosen (2)"
echo "one green caption among the models (green pixels $greens); the Template field kept the chosen template after Create > Slide; stored $stored"
