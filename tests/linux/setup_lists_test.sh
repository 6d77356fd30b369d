#!/usr/bin/env bash
# The set-up panel's two galleries scroll, in the running program under Xvfb at 1280 x 800: the
# wheel over the templates moves their pictures up by what the panel's state report says it
# scrolled (the screenshots compared, shifted), held at the top and at the bottom; a drag moves
# them with the pointer; the arrow keys move the choice a row or a column and scroll it into
# sight; the models gallery takes the wheel once the pointer is over it.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$(readlink -f "$1")
closer=$(readlink -f "$2")
. "$(dirname "$0")/frontend_lib.sh"
check="$(cd "$(dirname "$0")" && pwd)/setup_lists_check.py"

# The Targets report (Help > Interface State > Targets) holds the panel's state while it shows.
head_line=$'question "Targets" "Target Editable \t= '
reports_past() { [ "$(grep -cF -- "$head_line" "$log" || true)" -gt "$1" ]; }
# gallery NAME: "SCROLL RANGE CHOSEN [active]" of the gallery (Templates or Models) in a new report.
gallery() {
  local before
  before=$(grep -cF -- "$head_line" "$log" || true)
  settle
  menu Left Up Right Return
  wait_until "Help > Interface State > Targets to show its report" reports_past "$before"
  awk -v head="$head_line" 'index($0, head) == 1 { n++ } n == '"$((before + 1))"' && /^Gallery '"$1"'\t= / { print }' "$log" |
    tail -n 1 | sed -E 's/^.*= scroll ([0-9]+) of ([0-9]+), chosen ([0-9]+)(, (active))?$/\1 \2 \3 \5/'
}

answers=()
keep_setup_panel=1 start
xdotool windowsize --sync "$win" 1280 800
wait_until "the set-up panel to show" box_shown 9
read -r px py pw ph <<<"$(box_place 9)"
# Points of the panel at its own layout's X/624 and Y/580 from its top left, as xdotool counts.
at() { echo $((px + pw * $1 / 624)) $((py + ph * $2 / 580)); }
read -r tx ty <<<"$(at 312 330)"          # in the templates, between their two columns
read -r mx my <<<"$(at 312 440)"          # in the models
# The galleries' boxes for the pixel checks (the active bar at their left side left out).
read -r gx0 gy0 <<<"$(at 30 156)"; read -r gx1 gy1 <<<"$(at 610 368)"
read -r cx0 cy0 <<<"$(at 30 478)"; read -r cx1 cy1 <<<"$(at 610 509)"
# wheel X Y BUTTON N: N notches of the wheel (button 4 up, 5 down) with the pointer at (X, Y) (the
# reports' menus leave it on the menu bar).
wheel() { xdotool mousemove "$1" "$2"; local n=$4; while [ "$n" -gt 0 ]; do xdotool click "$3"; n=$((n - 1)); done; }
expect() { [ "$2" = "$3" ] || fail "$1: the panel's state reads \"$2\", not \"$3\""; }

read -r scroll range chosen active <<<"$(gallery Templates)"
[ "$scroll" = 0 ] && [ "$range" -gt 196 ] && [ "$active" = active ] ||
  fail "the templates do not start at their top with more than a row to scroll: $scroll of $range, $active"
settle
shot top
captions=$(python3 "$check" captions "$work/top.ppm" "$cx0" "$cy0" "$cx1" "$cy1") || fail "the models' captions: ${captions#Failure: }"

# The wheel: three notches down move the pictures up by the scroll the panel reports.
wheel "$tx" "$ty" 5 3
read -r scroll _ <<<"$(gallery Templates)"
[ "$scroll" -gt 0 ] || fail "three notches of the wheel down did not scroll the templates"
shot wheeled
moved=$(python3 "$check" shift "$work/top.ppm" "$work/wheeled.ppm" "$gx0" "$gy0" "$gx1" "$gy1") || fail "after the wheel: ${moved#Failure: }"
[ "$moved" = "$scroll" ] || fail "the templates' pictures moved up $moved pixels where the panel says $scroll"
wheel "$tx" "$ty" 4 10
expect "ten notches up" "$(gallery Templates | cut -d' ' -f1)" 0
wheel "$tx" "$ty" 5 60
expect "sixty notches down" "$(gallery Templates | cut -d' ' -f1)" "$range"
wheel "$tx" "$ty" 4 60
expect "sixty notches up" "$(gallery Templates | cut -d' ' -f1)" 0

# The drag: pressed between the columns and moved up 90 pixels, the pictures follow it.
xdotool mousemove "$tx" "$ty" mousedown 1
for d in 10 30 50 70 90; do xdotool mousemove "$tx" $((ty - d)); done
xdotool mouseup 1
read -r scroll _ <<<"$(gallery Templates)"
expect "a drag up of 90 pixels" "$scroll" 90
shot dragged
moved=$(python3 "$check" shift "$work/top.ppm" "$work/dragged.ppm" "$gx0" "$gy0" "$gx1" "$gy1") || fail "after the drag: ${moved#Failure: }"
[ "$moved" = 90 ] || fail "the templates' pictures moved up $moved pixels under a drag of 90"
xdotool mousemove "$tx" $((ty - 90)) mousedown 1 mousemove "$tx" $((ty - 60)) mousemove "$tx" $((ty - 20)) mousemove "$tx" "$ty" mouseup 1
expect "the drag back down" "$(gallery Templates | cut -d' ' -f1)" 0

# The arrows: Down four times is the fifth row's first template, scrolled into sight with its
# blue frame; Up four times is the first again at the top; Right the second.
xdotool key Down Down Down Down
read -r scroll range chosen _ <<<"$(gallery Templates)"
expect "Down four times" "$chosen" 8
[ "$scroll" -gt 0 ] || fail "the fifth row's choice did not scroll the templates"
shot down
blue=$(python3 "$check" frame "$work/down.ppm" "$gx0" "$gy0" "$gx1" "$gy1")
[ "$blue" -gt 300 ] || fail "the chosen template's frame is not in sight after Down ($blue blue pixels)"
xdotool key Up Up Up Up Right
read -r scroll _ chosen _ <<<"$(gallery Templates)"
[ "$scroll $chosen" = "0 1" ] || fail "Up four times and Right: scroll $scroll, chosen $chosen"

# The models take the wheel once the pointer is over them.
wheel "$mx" "$my" 5 2
read -r scroll range chosen active <<<"$(gallery Models)"
[ "$active" = active ] && [ "$scroll" -gt 0 ] || fail "the wheel over the models: $scroll of $range, ${active:-not active}"
close_setup_panel
quit_by_close_box
echo "the templates scrolled by the wheel, a drag and the arrows, held within 0 and $range; the models by the wheel; $captions"
