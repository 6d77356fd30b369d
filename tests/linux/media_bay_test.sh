#!/usr/bin/env bash
# The Slides box's media bay and files dragged from the desktop, in the real program under Xvfb: a
# sound and a picture, their names holding a space, a comma and letters outside ASCII, are dragged
# by qv_xdnd_drop and dropped on the view (drop_test.sh checks the drop itself); the bay, its slide
# opened by the row's arrow, lists two rows more, one showing the dropped picture; a right click on
# the sound's row, selected, offers the bay's option menu with its greyed entries, and Down over the
# box steps to the next slide; File > Save writes both files into the lesson's folder. The bay's
# rows are read by media_bay_check.py.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
dropper=$3
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"

mkdir -p "$work/drag"
sound="$work/drag/Verse, take 2.wav"
picture="$work/drag/Étude chart.jpg"
sox -n -r 22050 -c 1 "$sound" synth 0.5 sine 440 2>/dev/null
convert -size 64x48 xc:'#3366cc' "$picture"

# The slide set up first (its reference sound, Choose saving the lesson): files dropped on a slide
# not set up would wait in the set-up panel. The option menu is answered with no entry.
start_set_up_lesson "-"
eval "$(xdotool getwindowgeometry --shell "$win")"
# The Slides box at the side, its column where the program shows the box.
view_entry 16
await "drawmode(sideview,on) ...OK"
wait_until "the Slides box to show at the side" box_shown 4
read -r x5 _ <<<"$(box_place 4)"
# bay NAME: reads the bay's rows off a frame drawn after what the script did.
bay() {
  settle
  xwd -silent -id "$win" | convert xwd:- -depth 8 "ppm:$work/bay.ppm"
  [ -n "${QV_KEEP_SHOT:-}" ] && convert "$work/bay.ppm" "$QV_KEEP_SHOT-$1.png"
  eval "$(PYTHONPATH="$(dirname "$0")" python3 "$(dirname "$0")/media_bay_check.py" "$work/bay.ppm" "$x5" 51 102 204)"
}
# The row's arrow opens the slide.
bay closed
[ "$slide_y" -gt 0 ] || fail "the Slides box shows no selected slide row"
xdotool mousemove --window "$win" $((x5 + 18)) "$slide_y" click 1
await "drawmode(slideopen,on) ...OK"
bay open
before=$rows
[ "$shows_picture" = 0 ] || fail "the bay shows the picture before it was dropped"

cx=$((X + WIDTH / 2)); cy=$((Y + HEIGHT / 2))
"$dropper" "$win" "$cx" "$cy" "$sound" "$picture" || fail "the window did not take the drop"
await "file(dragdrop,$sound) ...OK"
await "file(dragdrop,$picture) ...OK"
first=$(grep -nF "file(dragdrop,$sound)" "$log" | head -1 | cut -d: -f1)
second=$(grep -nF "file(dragdrop,$picture)" "$log" | head -1 | cut -d: -f1)
[ "$first" -lt "$second" ] || fail "the files were not added in the order of the drag"
bay dropped
[ "$rows" -eq $((before + 2)) ] || fail "the media bay lists $rows rows after the drop, $before before"
[ "$shows_picture" = 1 ] || fail "no row of the media bay shows the dropped picture"

# The sound's row, the last but one, selected and right-clicked: the bay's option menu, Create
# Track From Media greyed for one clip.
row_var="row_$((rows - 1))"
xdotool mousemove --window "$win" $((x5 + 177)) "${!row_var}" click 1
settle
xdotool click 3
await_start 'menu "MenuMediaBayOptions" [Add Media..., Delete Media'
grep -F 'menu "MenuMediaBayOptions"' "$log" | grep -qF "Create Track From Media (disabled)] -> -" ||
  fail "the option menu's entries are not marked as for one clip: $(grep -F MenuMediaBayOptions "$log")"
# The box is the active one since the click: Down steps to the next slide.
xdotool key Down
await_start "playback(goto_slide_next,0.0)"

save_by_menu
for name in "Verse, take 2.wav" "Étude chart.jpg"; do
  found=$(find "$song" -name "$name" | head -1)
  [ -n "$found" ] || fail "the saved lesson does not hold $name: $(find "$song" -type f | tr '\n' ' ')"
  entries=$(xq "$song/index.xml" "count(//mediaentry[contains(@path, '${name%%.*}')])")
  [ "${entries:-0}" -ge 1 ] || fail "index.xml names no entry for $name"
done
quit_by_close_box
grep -F "file(dragdrop," "$log"
echo "both dropped files were added in order, listed in the media bay ($before rows, then $rows) and saved in the lesson; the bay offered its option menu and stepped on by Down"
