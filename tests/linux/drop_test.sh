#!/usr/bin/env bash
# Files dragged from the desktop onto the window, in the real program under Xvfb: a sound and a
# picture, their names holding a space, a comma and letters outside ASCII, are dragged by
# qv_xdnd_drop (the XDND protocol a file manager speaks) and dropped on the view. Each arrives
# whole as one "file(dragdrop,…)" command, in the drag's order, and File > Save writes both into
# the lesson's folder (read with xmllint and the folder's listing).
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
dropper=$3
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"

own_home
mkdir -p "$work/drag"
sound="$work/drag/Verse, take 2.wav"
picture="$work/drag/Étude chart.jpg"
sox -n -r 22050 -c 1 "$sound" synth 0.5 sine 440 2>/dev/null
convert -size 64x48 xc:'#3366cc' "$picture"

start_saved_lesson
eval "$(xdotool getwindowgeometry --shell "$win")"
cx=$((X + WIDTH / 2)); cy=$((Y + HEIGHT / 2))
"$dropper" "$win" "$cx" "$cy" "$sound" "$picture" || fail "the window did not take the drop"
await "file(dragdrop,$sound) ...OK"
await "file(dragdrop,$picture) ...OK"
first=$(grep -nF "file(dragdrop,$sound)" "$log" | head -1 | cut -d: -f1)
second=$(grep -nF "file(dragdrop,$picture)" "$log" | head -1 | cut -d: -f1)
[ "$first" -lt "$second" ] || fail "the files were not added in the order of the drag"

save_by_menu
for name in "Verse, take 2.wav" "Étude chart.jpg"; do
  found=$(find "$song" -name "$name" | head -1)
  [ -n "$found" ] || fail "the saved lesson does not hold $name: $(find "$song" -type f | tr '\n' ' ')"
  entries=$(xq "$song/index.xml" "count(//mediaentry[contains(@path, '${name%%.*}')])")
  [ "${entries:-0}" -ge 1 ] || fail "index.xml names no entry for $name"
done
quit_by_close_box
grep -F "file(dragdrop," "$log"
echo "both dropped files were added in order and saved in the lesson"
