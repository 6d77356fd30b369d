#!/usr/bin/env bash
# A page's 2D keyboard draws every key of the chord it shows, in the real program under Xvfb. The
# lesson (written by qv_instrument_cells_lesson) plays C F G7 Am voiced from C4, a bar a second,
# and its page has a 2D keyboard cell of the two octaves C3 to B4, with a Progression table beside
# it. Play > Go to End stands the slide on Am: the keyboard lights A4 C5 E5, all three among the
# keys drawn. File > Export > Movie... (the save panel answered by a script) writes the four
# bars; ffmpeg takes a frame in the middle of each, whose keyboard lights C E G, F A C, G B D F and
# A C E from the left. The keys are read off the pictures by keyboard_check.py (white keys and the
# black keys that name them, lit ones blue or violet). QV_KEEP_SHOT names a file to keep the
# screenshot and the frames beside.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
lessonmaker=$(readlink -f "$3")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/frontend_lib.sh"

lesson=$("$lessonmaker" "$work" keyboard) || fail "the lesson could not be written"
mkdir -p "$work/out"
movie="$work/out/Chords.mov"
answers=("$movie")
start "$lesson"
await "file(open,$lesson) ...OK"
menu Right Right Right Right Right Home Down Down Down Return   # Play > Go to End
await "playback(gotoend,0.0) ...OK"
show_3d_frame
shot screen
[ -n "${QV_KEEP_SHOT:-}" ] && convert "$work/screen.ppm" "$QV_KEEP_SHOT"
# The page's lower right, where the cell stands, in the 3D frame's box: clear of the 3D guitar.
read -r fx fy fw fh <<<"$(box_place 3)"
/usr/bin/python3 "$here/keyboard_check.py" $((fx + fw / 2)) $((fy + fh * 6 / 10)) $((fx + fw)) $((fy + fh)) \
  "$work/screen.ppm=A C E" || fail "at the slide's end the 2D keyboard does not light all of Am"

menu Down Down Down Down Down Down Down Down Right Down Down Down Down Down Return   # File > Export > Movie...
await "exportmovie(movie) ...OK"
await "beep"
await "open file $movie"
quit_by_close_box

IFS=, read -r width height < <(ffprobe -v error -select_streams v -show_entries stream=width,height -of csv=p=0 "$movie")
frames=()
chords=("C E G" "F A C" "G B D F" "A C E")
for bar in 0 1 2 3; do
  ffmpeg -loglevel error -y -ss "$bar.5" -i "$movie" -frames:v 1 "$work/bar$bar.png"
  frames+=("$work/bar$bar.png=${chords[$bar]}")
  [ -n "${QV_KEEP_SHOT:-}" ] && cp "$work/bar$bar.png" "$QV_KEEP_SHOT-bar$bar.png"
done
/usr/bin/python3 "$here/keyboard_check.py" $((width / 2)) $((height * 6 / 10)) "$width" "$height" "${frames[@]}" ||
  fail "the movie's 2D keyboard does not light every note of C F G7 Am"
echo "the 2D keyboard lit all of Am at the slide's end and C F G7 Am bar by bar in the exported movie"
