#!/usr/bin/env bash
# The Inspector in the running program under Xvfb with xdotool: View > Slide Media in Inspector,
# then View > Inspector or Slides, show the Inspector at the window's right (its 231 pixels beside
# the right edge); a screenshot reads its caption strip (two page tabs, the first in the selection
# blue) and rows of labels beside their fields (tests/linux/inspector_check.py). A click on the
# second tab shows that page (the blue moves to it); a click on the box's first draw-mode button
# ("Slides List View", at the strip's left above it) shows the Slides instead: no strip, no rows.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/frame_lib.sh"
check="$(dirname "$0")/inspector_check.py"

# Reads the box off a fresh screenshot (after a settle: of a frame drawn after what was asked);
# prints the reading. QV_KEEP_SHOT=<prefix> keeps each reading's screenshot as <prefix>-<n>.png.
reading() {
  local r=""
  xwd -silent -id "$win" | convert xwd:- ppm:- >"$work/shot.ppm"
  r=$(python3 "$check" "$x0" "$WIDTH" <"$work/shot.ppm" || true)
  if [ -n "${QV_KEEP_SHOT:-}" ]; then
    # Each reading runs in a subshell of its own: the count is the files already kept.
    convert "$work/shot.ppm" "$QV_KEEP_SHOT-$(( $(ls "$QV_KEEP_SHOT"-*.png 2>/dev/null | wc -l) + 1 )).png"
  fi
  echo "$r"
}

answers=()
start
# The session starts from the event loop once the window shows; its first frames load the
# Timeline's lanes before the menus answer.
await_timeline "$win" || fail "the work box never showed the Timeline"
eval "$(xdotool getwindowgeometry --shell "$win")"

view_entry 16
await "drawmode(sideview,on) ...OK"
view_entry 15
await "drawmode(side_drawmode,inspector) ...OK"
# The Inspector's column where the program shows the box.
wait_until "the Inspector to show" box_shown 6
read -r x0 _ <<<"$(box_place 6)"
first=$(reading)
[[ "$first" =~ ^strip=([0-9]+)-([0-9]+)\ active=0\ tabs=2\ rows=([0-9]+)$ ]] ||
  fail "the Inspector does not show its strip with the first of two tabs active and rows: $first"
top=${BASH_REMATCH[1]}
bottom=${BASH_REMATCH[2]}
[ "${BASH_REMATCH[3]}" -ge 1 ] || fail "no row of a label beside its field: $first"

# The second tab, at the strip's middle row.
xdotool mousemove --window "$win" $((x0 + 3 * 231 / 4)) $(((top + bottom) / 2)) click 1
settle
second=$(reading)
[[ "$second" =~ ^strip=$top-$bottom\ active=1\ tabs=2\ rows=[0-9]+$ ]] ||
  fail "a click on the second tab did not show its page: $second (before: $first)"

# The first draw-mode button: 16 pixels square, its centre 12 pixels above the strip's top, 23
# pixels into the box.
xdotool mousemove --window "$win" $((x0 + 22)) $((top - 12)) click 1
await "drawmode(side_drawmode,slides) ...OK"
# The Slides box shows the media bay, whose target slide's row is a blue bar like one tab: no
# strip of the Inspector's two tabs and no rows of labels remain.
settle
third=$(reading)
[[ "$third" = "strip=none" || "$third" =~ tabs=1\ rows=0$ ]] || fail "after the Slides button the Inspector still shows: $third"

! grep -q "GLUI:" "$log" || fail "the widget layer complained: $(grep "GLUI:" "$log")"
quit_by_close_box
echo "the Inspector showed $first, its second tab $second, and gave way to the Slides"
