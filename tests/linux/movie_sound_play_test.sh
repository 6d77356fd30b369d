#!/usr/bin/env bash
# Play > Play or Pause on a slide with movies, under Xvfb: two movies made by the ffmpeg tool (each
# with a tone) join a new project through File > Add File, and the project is saved; once it is
# open again, the lesson's copy of the second is cut short. Play decodes the first movie's sound
# without a word and says once, naming the file, that the damaged one cannot be played, while the
# playback goes on (in silence on a machine without a sound card) with no other alert.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"

mkdir -p "$work/media"
for name in Clip Other; do
  ffmpeg -v error -y -f lavfi -i color=c=blue:s=64x48:r=10:d=2 -f lavfi \
    -i "aevalsrc=0.5*sin(2*PI*440*t)|0.5*sin(2*PI*660*t):s=48000:d=2" -map 0:v -map 1:a -c:v png -c:a aac \
    "$work/media/$name.mov" || fail "ffmpeg made no $name.mov"
done
song="$work/Song.lesson"

# The slide set up first: a movie added to a slide not set up would wait in the set-up panel.
start_set_up_lesson "$work/media/Clip.mov" "$work/media/Other.mov"
for n in 1 2; do
  menu Down Down Down Down Down Down Return # File > Add File...
  await_times "file(add,file) ...OK" $n
done
save_by_menu                               # File > Save
quit_by_close_box
clip=$(find "$song" -name Clip.mov | head -1)
other=$(find "$song" -name Other.mov | head -1)
[ -n "$clip" ] && [ -n "$other" ] || fail "the lesson holds no copies of the movies: $(find "$song")"

answers=()
start "$song"
await "file(open,$song) ...OK"
grep -q '^alert "' "$log" && fail "an alert was raised at start: $(grep '^alert "' "$log" | head -1)"
# The second movie's copy cut in half once the lesson is open: its index at the end is gone.
head -c $(($(stat -c %s "$other") / 2)) "$other" > "$work/half.mov"
mv "$work/half.mov" "$other"
# File, then five menus to the right: Play; its third item.
menu Right Right Right Right Right Home Down Down Return
await "playback(play,0.0) ...OK"
# The playback opens the movies' sound as it starts: the damaged one's alert, then a frame drawn
# after it, before the alerts are counted.
damaged_said() { [ "$(grep '^alert "' "$log" | grep -cF "\"$other\" cannot be played" || true)" -ge 1 ]; }
wait_until "the alert that the damaged movie cannot be played" damaged_said
settle
alerts=$(grep '^alert "' "$log" || true)
[ "$(printf '%s\n' "$alerts" | grep -cF "\"$other\" cannot be played" || true)" = 1 ] ||
  fail "the damaged movie was not said once to be unplayable: ${alerts:-no alert}"
[ "$(printf '%s\n' "$alerts" | grep -c .)" = 1 ] || fail "more than the damaged movie was said: $alerts"
printf '%s\n' "$alerts" | grep -qF "$clip" && fail "the good movie's sound was refused: $alerts"
quit_by_close_box
echo "Play took the movie's sound without a word and said once that the damaged movie cannot be played"
