#!/usr/bin/env bash
# A page's 2D guitar shows its own slide's chords, in the real program under Xvfb. The lesson
# (written by qv_instrument_cells_lesson) has two slides: a score of single notes that it plays
# from its notation, then the chords G C D Em at a bar a second with a 2D guitar cell in the page's
# lower part. Play > First Slide, then Play > Next Slide onto the chord slide: before anything
# plays its guitar shows G, the chord where the slide stands, whatever the score's slide lit. File
# > Export > Movie... (the save panel answered by a script) writes its four seconds; ffmpeg takes
# a frame in the middle of each bar and each shows that bar's chord. The shapes are read off the
# pictures by fretboard_check.py (a dot at the nut for an open or muted string, a dot between the
# frets for a held one) and compared with the chord charts: G 320003 (or 320033), C x32010, D
# xx0232, Em 022000. QV_KEEP_SHOT names a file to keep the screenshot and the frames beside.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
lessonmaker=$(readlink -f "$3")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/frontend_lib.sh"

lesson=$("$lessonmaker" "$work" guitar) || fail "the lesson could not be written"
mkdir -p "$work/out"
movie="$work/out/Chords.mov"
answers=("$movie")
start "$lesson"
await "file(open,$lesson) ...OK"
menu Right Right Right Right Right Home Down Down Down Down Down Down Down Down Return   # Play > First Slide
await "playback(goto_slide_first,0.0) ...OK"
settle
menu Right Right Right Right Right Home Down Down Down Down Down Down Return   # Play > Next Slide
await "playback(goto_slide_next,0.0) ...OK"
show_3d_frame
shot screen
[ -n "${QV_KEEP_SHOT:-}" ] && convert "$work/screen.ppm" "$QV_KEEP_SHOT"
# The page's lower part, where the cell stands, in the 3D frame's box: clear of the 3D guitar.
read -r fx fy fw fh <<<"$(box_place 3)"
/usr/bin/python3 "$here/fretboard_check.py" $((fx + fw / 4)) $((fy + fh * 6 / 10)) $((fx + fw * 3 / 4)) $((fy + fh)) \
  "$work/screen.ppm=320003|320033" || fail "before playback the chord slide's 2D guitar does not show its first chord, G"

menu Down Down Down Down Down Down Down Down Right Down Down Down Down Down Return   # File > Export > Movie...
await "exportmovie(movie) ...OK"
await "beep"
await "open file $movie"
quit_by_close_box

# The movie is the page, frame for frame: the cell in its lower part, the 3D guitar above it.
IFS=, read -r width height < <(ffprobe -v error -select_streams v -show_entries stream=width,height -of csv=p=0 "$movie")
frames=()
charts=("320003|320033" "x32010" "xx0232" "022000")
for bar in 0 1 2 3; do
  ffmpeg -loglevel error -y -ss "$bar.5" -i "$movie" -frames:v 1 "$work/bar$bar.png"
  frames+=("$work/bar$bar.png=${charts[$bar]}")
  [ -n "${QV_KEEP_SHOT:-}" ] && cp "$work/bar$bar.png" "$QV_KEEP_SHOT-bar$bar.png"
done
/usr/bin/python3 "$here/fretboard_check.py" $((width / 4)) $((height * 6 / 10)) $((width * 3 / 4)) "$height" "${frames[@]}" ||
  fail "the movie's 2D guitar does not show the chord slide's G C D Em"
echo "the chord slide's 2D guitar showed G before playback and G C D Em bar by bar in the exported movie"
