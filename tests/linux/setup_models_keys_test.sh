#!/usr/bin/env bash
# The arrow keys move the choice through the set-up panel's models gallery, in the running program
# under Xvfb at 1280 x 800: with the first template (Title + Guitar, eleven guitars in rows of five)
# and the models gallery made active by the wheel over it, each key moves the choice a
# column (Left, Right, wrapping into the row before or after) or a row (Up, Down), held at the
# first and the last model; the choice is read from the panel's state report.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$(readlink -f "$1")
closer=$(readlink -f "$2")
. "$(dirname "$0")/frontend_lib.sh"
own_home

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

answers=()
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

# Each key and the choice it leaves, from the first model (five columns, eleven models: the last
# row holds model 10 alone).
cases=(
  "Right 1"  "Right 2"  "Down 7"   "Left 6"   "Left 5"   "Left 4"   "Right 5"  "Up 0"
  "Left 0"   "Up 0"     "Down 5"   "Down 10"  "Down 10"  "Right 10" "Left 9"   "Up 4"
)
for c in "${cases[@]}"; do
  read -r key want <<<"$c"
  xdotool key "$key"
  read -r chosen active <<<"$(gallery Models)"
  [ "$active" = active ] || fail "after $key the models are no longer the active gallery"
  [ "$chosen" = "$want" ] || fail "$key left the models' choice at $chosen, not $want"
done

close_setup_panel
quit_by_close_box
echo "the arrow keys moved the models' choice through ${#cases[@]} steps, held at the first and the last model"
