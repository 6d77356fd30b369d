#!/usr/bin/env bash
# The arrow keys move the choice through the set-up panel's models gallery, in the running program
# under Xvfb at 1280 x 800: with the first template (Title + Guitar, eleven guitars in rows of five)
# and the models gallery made active by the wheel over it, each key moves the choice a
# column (Left, Right, wrapping into the row before or after) or a row (Up, Down), held at the
# first and the last model; the choice is read from the panel's state report.
# Then each guitar and bass model, set up by the panel on a template that shows it (the first an
# S-Style on Title + Guitar with a Guitar Pro 3 tab, then the other guitars on Title, Movie and
# Audio + Guitar, the basses on the three bass templates, the first with a bass tab), stands
# upright and whole in the page at its first frame (stringed_3d_check.py fitted); a progress line
# names the model. QV_SHOT_DIR keeps the screenshots.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$(readlink -f "$1")
closer=$(readlink -f "$2")
. "$(dirname "$0")/frontend_lib.sh"
here="$(cd "$(dirname "$0")" && pwd)"
mkdir -p "$work/media"
/usr/bin/python3 "$here/../generic/data/guitarpro/gen.py" scale.gp3 "$work/media/Scale.gp3" || fail "the generator wrote no tab"
/usr/bin/python3 - "$here/../generic/data/guitarpro" "$work/media/Bass.gp3" <<'PY' || fail "the generator wrote no bass tab"
import sys
sys.path.insert(0, sys.argv[1])
import gen
open(sys.argv[2], "wb").write(gen.song_bytes(dict(version="FICHIER GUITAR PRO v3.00", tempo=96, bars=[gen.FOUR_FOUR], tracks=[
    dict(name="Bass", tuning=[28, 33, 38, 43], beats=[[gen.q((0, 0)), gen.q((0, 3)), gen.q((1, 2)), gen.q((1, 0))]])])))
PY
# MuseScore reads the bass tab as one part of four strings.
QT_QPA_PLATFORM=offscreen mscore3 -o "$work/Bass.mscx" "$work/media/Bass.gp3" >/dev/null 2>&1 || fail "MuseScore could not read the bass tab"
strings=$(/usr/bin/python3 - "$work/Bass.mscx" <<'PY'
import sys, xml.etree.ElementTree as ET
score = ET.parse(sys.argv[1]).getroot().find("Score")
print(" ".join(str(len(p.findall(".//Instrument/StringData/string"))) for p in score.findall("Part")))
PY
)
[ "$strings" = 4 ] || fail "MuseScore reads strings \"$strings\" in the bass tab, not one part of four"

# The Targets report (Help > Interface State > Targets) holds the panel's state while it shows.
head_line=$'question "Targets" "Target Editable \t= '
reports_past() { [ "$(grep -cF -- "$head_line" "$log" || true)" -gt "$1" ]; }
# gallery NAME: "CHOSEN [active]" of the gallery (Templates or Models) in a new report.
gallery() {
  local before
  before=$(grep -cF -- "$head_line" "$log" || true)
  settle
  menu Left Up Right Return
  wait_until "Help > Interface State > Targets to show its report" reports_past "$before"
  awk -v head="$head_line" 'index($0, head) == 1 { n++ } n == '"$((before + 1))"' && /^Gallery '"$1"'\t= / { print }' "$log" |
    tail -n 1 | sed -E 's/^.*, chosen ([0-9]+)(, (active))?$/\1 \3/'
}

# Each key and the choice it leaves, from the first model (five columns, eleven models: the last
# row holds model 10 alone).
cases=(
  "Right 1"  "Right 2"  "Down 7"   "Left 6"   "Left 5"   "Left 4"   "Right 5"  "Up 0"
  "Left 0"   "Up 0"     "Down 5"   "Down 10"  "Down 10"  "Right 10" "Left 9"   "Up 4"
)
# The script's answers: the reports' panels (the two galleries read at first, then one a key), the
# guitar tab, the new lesson's name at the first Choose, the bass tab.
answers=()
for _ in $(seq 1 $((2 + ${#cases[@]}))); do answers+=(cancel); done
answers+=("$work/media/Scale.gp3" "$work/Song.lesson" "$work/media/Bass.gp3")
keep_setup_panel=1 start
xdotool windowsize --sync "$win" 1280 800
wait_until "the set-up panel to show" box_shown 9
read -r px py pw ph <<<"$(box_place 9)"
read -r chosen active <<<"$(gallery Templates)"
[ "$chosen $active" = "0 active" ] || fail "the panel does not start on the first template, active: \"$chosen $active\""

# A notch of the wheel up over the models (at 312/624 of the panel's width, 440/580 of its
# height), which are at their top already, makes them the active gallery and moves nothing.
xdotool mousemove --window "$win" $((px + pw * 312 / 624)) $((py + ph * 440 / 580)) click 4
read -r chosen active <<<"$(gallery Models)"
[ "$chosen $active" = "0 active" ] || fail "the wheel over the models: the models read \"$chosen $active\", not the first model, active"

for c in "${cases[@]}"; do
  read -r key want <<<"$c"
  xdotool key "$key"
  read -r chosen active <<<"$(gallery Models)"
  [ "$active" = active ] || fail "after $key the models are no longer the active gallery"
  [ "$chosen" = "$want" ] || fail "$key left the models' choice at $chosen, not $want"
done

echo "the arrow keys moved the models' choice through ${#cases[@]} steps, held at the first and the last model"

# ---- Each model upright and whole at its first frame ----
# The templates, in the gallery's order (start_movie_lesson, setup_panel_lib.sh): 0 Title + Guitar,
# 2 Title + Bass, 3 Movie + Guitar, 5 Movie + Bass, 6 Audio + Guitar, 8 Audio + Bass. The choice in
# a gallery moves as the keys above move it, held at the first entry: Left enough times from
# anywhere is the first, Right n times the n-th.
guitars=("Acoustic Steel-String" "S-Style Electric" "T-Style Electric" "Super S-Style" "Single-Cut Electric"
  "Hot-Rod S-Style" "Seven-String Electric" "Eight-String Electric" "Double-Cut Electric" "TV-S" "TV-T")
basses=("P-Style Bass" "J-Style Bass" "Neck-Through Bass")
# gallery_to Y N: the gallery at Y/580 of the panel's height made active by a notch of the wheel
# over it, its choice moved to its N-th entry.
gallery_to() {
  local px py pw ph
  read -r px py pw ph <<<"$(box_place 9)"
  xdotool mousemove --window "$win" $((px + pw * 312 / 624)) $((py + ph * $1 / 580)) click 4
  settle
  xdotool key --delay 40 $(printf 'Left %.0s' $(seq 1 12))
  settle
  [ "$2" -eq 0 ] || xdotool key --delay 40 $(printf 'Right %.0s' $(seq 1 "$2"))
  settle
}
saves=0
# set_up TEMPLATE MODEL NAME [TAB]: the panel (shown, or Ctrl+.) set to the template and model,
# the tab taken by the notation row's browse button, Choose (which saves the lesson); the model's
# progress (its build, now or before) names it, and the page's steady first frame shows it upright
# and whole.
set_up() {
  local template=$1 model=$2 name=$3 tab=${4:-} frame verdict
  if ! box_shown 9; then
    xdotool key --window "$win" ctrl+period
    wait_until "the set-up panel to show" box_shown 9
  fi
  gallery_to 330 "$template"
  gallery_to 440 "$model"
  if [ -n "$tab" ]; then
    press_setup_panel 590 100
    await_start "panel open \"Select Notation Score"
    settle
  fi
  choose_in_setup_panel
  saves=$((saves + 1))
  await_times "file(save,0) ...OK" "$saves"
  await_saves_written
  wait_until "the set-up panel to close after its Choose" box_hidden 9
  log_has "progress \"\" \"Generating $name\"" || fail "template $template: no $name was built for model $model"
  show_3d_frame
  steady "model-$model-on-$template"
  frame=$(/usr/bin/python3 "$here/slide_picture_check.py" frame "$work/model-$model-on-$template.ppm") ||
    fail "$name on template $template: ${frame#Failure: }"
  verdict=$(/usr/bin/python3 "$here/stringed_3d_check.py" fitted "$work/model-$model-on-$template.ppm" $frame) ||
    fail "$name on template $template: ${verdict#Failure: }"
  echo "$name on template $template: $verdict"
}
# Most models follow another on the same template (the set-up changing only the model, as a first
# set-up does), the rest come with a new template; the first of the guitars and of the basses
# brings its tab.
for tm in "0 1" "0 0" "0 2" "0 3" "3 4" "3 5" "3 6" "3 7" "6 8" "6 9" "6 10"; do
  read -r t m <<<"$tm"
  set_up "$t" "$m" "${guitars[$m]}" "$([ "$m" = 1 ] && echo tab)"
done
for tm in "2 0" "2 1" "5 2" "8 1"; do
  read -r t m <<<"$tm"
  set_up "$t" "$m" "${basses[$m]}" "$([ "$t$m" = 20 ] && echo tab)"
done
quit_by_close_box
echo "every guitar and bass model stood upright and whole in the page at its first frame"
