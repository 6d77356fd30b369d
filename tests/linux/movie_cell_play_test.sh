#!/usr/bin/env bash
# A slide set up with a reference movie shows it in its page's movie cell, and plays it there, in
# the running program under Xvfb: the set-up panel's "Audio + Bass" template (four times Down in
# its gallery) and "Select Reference Movie or Audio" take an MPEG-2 movie, "Colours.MPEG" (an
# extension in capitals), that ffmpeg makes of six seconds, each one solid colour; the movie turns
# the template into "Movie + Bass", which the saved slide's layout says, and Choose saves the
# lesson. The 3D frame's page then shows the
# movie's middle frame in its movie cell (found in the 3D frame's shot by that frame's colour, as
# ffmpeg decodes it), not the grey placeholder. On the Timeline, Space plays and Space again
# pauses: the strip's picture of the page shows, in its movie cell, the frame ffmpeg decodes at the
# played time the program reports with its needle (the movie starts with the song). Played on
# with the 3D frame shown, the cell's middle is the colour of the frame ffmpeg decodes where it
# paused again.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"

movie="$work/Colours.MPEG"
# No colour of them is one the Movie + Bass page shows elsewhere (its chord diagrams are yellow).
colours=(0xFF0000 0x00C000 0x8000FF 0xFF00FF 0x00FFFF 0xFF8000)
inputs=()
for c in "${colours[@]}"; do inputs+=(-f lavfi -i "color=c=$c:s=64x48:r=25:d=1"); done
ffmpeg -v error -y "${inputs[@]}" -f lavfi -i "sine=f=440:d=6" \
  -filter_complex "[0][1][2][3][4][5]concat=n=6:v=1:a=0[v]" -map "[v]" -map 6:a -c:v mpeg2video -q:v 2 \
  -pix_fmt yuv420p -c:a mp2 -shortest -f mpeg "$movie" || fail "ffmpeg made no movie"
seconds=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$movie")
# frame_rgb T: "R G B", the mean colour of the movie's frame at T seconds as ffmpeg decodes it.
frame_rgb() {
  ffmpeg -v error -ss "$1" -i "$movie" -frames:v 1 -f rawvideo -pix_fmt rgb24 - |
    python3 -c 'import sys; b = sys.stdin.buffer.read(); n = len(b) // 3; print(*(sum(b[i::3]) // n for i in range(3)))'
}
check="$(cd "$(dirname "$0")" && pwd)/movie_cell_check.py"
# playing_is 1|0: whether the program reports the slide playing, once it has drawn what came before.
playing_is() { settle; [ "${boxes##* playing }" = "$1" ]; }
near() { python3 -c 'import sys; a = sys.argv[1].split(); b = sys.argv[2].split(); sys.exit(0 if all(abs(int(x) - int(y)) <= 40 for x, y in zip(a, b)) else 1)' "$1" "$2"; }

start_movie_lesson "$movie" Down Down Down Down
layout=$(xq "$(slide_file "$work/Song.lesson" 1)" "string(//@layout)")
[ "$layout" = 5 ] || fail "the saved slide's layout is \"$layout\", not Movie + Bass (5): the MPEG movie did not turn Audio + Bass into its movie template"

# Before playback the cell shows the middle of the movie, as a movie file shows when read.
still=$(frame_rgb "$(python3 -c "print($seconds / 2)")")
settle
shot still
read -r fx fy fw fh <<<"$(box_place 3)"
read -r cx0 cy0 cx1 cy1 <<<"$(python3 "$check" find "$work/still.ppm" $still "$fx" "$fy" $((fx + fw)) $((fy + fh)))" || true
[ -n "${cy1:-}" ] || fail "the page's movie cell does not show the movie's middle frame (rgb $still): it shows no picture of it"

# played_seconds: the seconds of the playback the program reports with its needle (the Timeline
# shows), as the last settle found them.
played_seconds() { local f=${boxes##* needle }; f=${f%% *}; echo "${f##*,}"; }
# movie_at T: the colours of the movie's frame at T seconds (the movie starts with the song and
# holds its last frame) and of the frame DT seconds before it, as ffmpeg decodes them.
movie_at() {
  local t
  t=$(python3 -c "print(min($1, $seconds - 0.05))")
  at=$(frame_rgb "$t")
  before=$(frame_rgb "$(python3 -c "print(max(0.0, $t - $2))")")
}
timeline_button() { read -r bx by bw _ <<<"$(box_place 0)"; xdotool mousemove --window "$win" $((bx + bw / 2)) $((by + $1)) click 1; }

# On the Timeline (the left bar's Timeline button), Space and Space again: the strip's picture of
# the page follows the playing movie. It is drawn again on the interface's
# animation ticks (a twelfth of a second apart when the machine keeps up): the frame of a third
# of a second before is the oldest it may still show.
timeline_button 140
wait_until "the Timeline to show" box_shown 2
xdotool key --window "$win" space
await "playback(play,0.0) ...OK"
wait_until "the playback to run on the Timeline" playing_is 1
# Paused within its first animation tick, the strip could still show the page as it was before the
# playback (the middle frame): it pauses once the needle is past half a second.
played_past() { settle; python3 -c "import sys; sys.exit(0 if float(sys.argv[1]) >= $1 else 1)" "$(played_seconds)"; }
wait_until "the playback to pass half a second" played_past 0.5
xdotool key --window "$win" space
wait_until "the playback to pause on the Timeline" playing_is 0
first=$(played_seconds)
movie_at "$first" 0.33
shot timeline
read -r tx ty tw _ <<<"$(box_place 2)"
in_strip() { [ -n "$(python3 "$check" find "$work/timeline.ppm" "$@" "$tx" "$ty" $((tx + tw)) $((ty + 200)))" ]; }
in_strip $at || in_strip $before ||
  fail "paused at ${first} s the Timeline's picture of the page does not show the frame ffmpeg decodes there (rgb $at, or $before a third of a second before)"

# On the 3D frame (the left bar's button below), Space and Space again: the movie cell's middle is
# the frame ffmpeg decodes where it paused, or the one a tenth before (the last drawn).
timeline_button 190
wait_until "the 3D frame to show" box_shown 3
xdotool key --window "$win" space
wait_until "the playback to run on the 3D frame" playing_is 1
xdotool key --window "$win" space
wait_until "the playback to pause on the 3D frame" playing_is 0
shot paused
shown=$(python3 "$check" centre "$work/paused.ppm" "$cx0" "$cy0" "$cx1" "$cy1")
timeline_button 140
wait_until "the Timeline to show its needle" box_shown 2
played=$(played_seconds)
movie_at "$played" 0.1
near "$shown" "$at" || near "$shown" "$before" ||
  fail "paused at ${played} s the movie cell's middle is rgb $shown, not the frame ffmpeg decodes there (rgb $at, or $before a tenth before)"
quit_by_close_box
echo "the MPEG movie made the slide Movie + Bass; the movie cell showed the middle frame (rgb $still); the Timeline's page picture followed the movie to ${first} s; the cell showed at ${played} s of playback rgb $shown, as ffmpeg decodes it"
