#!/usr/bin/env bash
# A cell's look copied onto another, in the running program under Xvfb: the lesson
# tests/linux/data/FrameMeshes.lesson, its two cells given a solid red (left) and a solid blue
# (right) fill. A click selects the red cell, Edit > Copy Layer Style remembers its look, a click
# selects the blue cell and Edit > Paste Layer Style gives it the red look: the log shows
# "layerstyle(paste,0) ...OK" and the right cell's centre reads red in the screenshot. Edit > Undo
# gives it its blue back. Paste Layer Style is greyed while nothing is copied (the menu's log).
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
fixture=$3
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/frame_lib.sh"

cp -r "$fixture" "$work/Looks.lesson"
# The two cells' fills: solid, red for the first, blue for the second.
/usr/bin/python3 - "$work/Looks.lesson" <<'PY'
import glob, re, sys
path = glob.glob(sys.argv[1] + "/Slide/*.xli")[0]
text = open(path, encoding="utf-8").read()
colours = iter(["1.000, 0.000, 0.000, 1.000", "0.000, 0.000, 1.000, 1.000"])
def recolour(m):
    cell = m.group(0)
    cell = re.sub(r'fill_fill="\d+"', 'fill_fill="1"', cell, count=1)
    return re.sub(r'color_fill="[^"]*"', 'color_fill="%s"' % next(colours), cell, count=1)
text = re.sub(r"<moviecell [^>]*>", recolour, text, count=2)
open(path, "w", encoding="utf-8").write(text)
PY

# The colour at a window point, as "r g b".
pixel() {
  xwd -silent -id "$win" | convert xwd:- -crop "1x1+$1+$2" -depth 8 txt:- | tail -1 |
    sed -E 's/.*\(([0-9.]+),([0-9.]+),([0-9.]+).*/\1 \2 \3/' | awk '{printf "%d %d %d\n", $1, $2, $3}'
}
# shows_colour X Y red|blue: the point shows the colour now.
shows_colour() {
  read -r r g b <<<"$(pixel "$1" "$2")"
  case "$3" in
    red) [ "$r" -gt 150 ] && [ "$b" -lt 90 ] && [ "$g" -lt 90 ] ;;
    blue) [ "$b" -gt 150 ] && [ "$r" -lt 90 ] && [ "$g" -lt 90 ] ;;
  esac
}
# await_colour X Y red|blue: waits until the point shows the colour (the cell's look reaches the
# frame once its mesh is made again).
await_colour() { wait_until "the point ($1, $2) to show $3" shows_colour "$@"; }

answers=()
start "$work/Looks.lesson"
await_frame "$win" >/dev/null || fail "the lesson's view does not show its 3D frame"
eval "$(xdotool getwindowgeometry --shell "$win")"
# The cells lie in the page's upper corners: the left at 27% of the view's width, the right at 81%,
# both at a third of its height below the menu bar.
lx=$((WIDTH * 27 / 100)); rx=$((WIDTH * 81 / 100)); cy=$((HEIGHT * 33 / 100))
await_colour "$lx" "$cy" red
await_colour "$rx" "$cy" blue

# Edit's rows, every one counted (none is skipped when greyed): Copy Layer Style is the fifteenth.
copy_style() { menu Right Down Down Down Down Down Down Down Down Down Down Down Down Down Down Return; }
paste_style() { menu Right Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Return; }

xdotool mousemove --window "$win" "$lx" "$cy" click 1
settle                                      # the click has selected the cell
copy_style
grep -q 'menubar "Edit" \[.*Copy Layer Style, Paste Layer Style (disabled)' "$log" ||
  fail "with the red cell selected and nothing copied, Copy should act and Paste be greyed"
xdotool mousemove --window "$win" "$rx" "$cy" click 1
settle
paste_style
await "layerstyle(paste,0) ...OK"
await_colour "$rx" "$cy" red
menu Right Return                           # Edit > Undo
await_colour "$rx" "$cy" blue
quit_by_close_box
echo "the blue cell took the red cell's look and gave it back on Undo"
