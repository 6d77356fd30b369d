#!/usr/bin/env bash
# File > Export > Image and Export > Movie of a lesson with a title, page cells and the 3D guitar,
# in the running program under Xvfb at 1280 x 800: the picture written is what the view's slide
# frame shows (the frame cut out of a screenshot of the same run and the picture scaled to it differ
# little by ImageMagick's mean absolute error), not the guitar's wood texture the lesson read last;
# the movie (ffprobe: H.264, 1280 x 720, 30 fps) shows the slide in every frame (ffmpeg's frames at
# 0.5 s and 1.5 s against the picture), not one flat grey. The view's and the picture's shots are
# kept when QV_KEEP_SHOT names a file stem.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$(readlink -f "$1")
closer=$(readlink -f "$2")
fixture="$(cd "$(dirname "$0")" && pwd)/data/MovieExport.lesson"
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/frame_lib.sh"
check="$(cd "$(dirname "$0")" && pwd)/slide_picture_check.py"

picture="$work/Slide.png"
movie="$work/Slide.mov"
answers=("$picture" "$movie")
start "$lesson"
await "file(open,$lesson) ...OK"
xdotool windowsize --sync "$win" 1280 800
frame=$(await_frame "$win") || fail "the view does not show the slide's 3D frame: $frame"
# View > Instrument > Guitar, then screenshots until two in a row are alike: the guitar is drawn.
menu Left Left Left Left Down Down Down Down Right Down Return
await "drawmode(instrument,guitar) ...OK"
view_alike() {
  [ -f "$work/view.ppm" ] && cp "$work/view.ppm" "$work/previous.ppm"
  settle
  shot view
  [ -f "$work/previous.ppm" ] && cmp -s "$work/view.ppm" "$work/previous.ppm"
}
rm -f "$work/view.ppm"
wait_until "two screenshots in a row of the guitar's frame alike" view_alike
box=$(python3 "$check" frame "$work/view.ppm") || fail "${box#Failure: }"
read -r fx fy fw fh <<<"$box"

# File > Export (the eighth row) > Image (its fourth row).
menu Down Down Down Down Down Down Down Down Right Down Down Down Return
await "file(export,image) ...OK"
[ -s "$picture" ] || fail "no picture was written"
read -r pw ph pformat < <(identify -format '%w %h %m\n' "$picture")
[ "$pformat" = PNG ] && [ "$pw" = 1280 ] && [ "$ph" = 720 ] ||
  fail "the picture is a ${pw}x${ph} $pformat, not the slide's 1280x720 PNG"
convert "$work/view.ppm" -crop "${fw}x${fh}+${fx}+${fy}" +repage "$work/frame.png"
convert "$picture" -resize "${fw}x${fh}!" "$work/scaled.png"
if [ -n "${QV_KEEP_SHOT:-}" ]; then cp "$work/frame.png" "$QV_KEEP_SHOT-frame.png"; cp "$picture" "$QV_KEEP_SHOT-picture.png"; fi
# ImageMagick's mean absolute error, 0 for the same picture and 1 for black against white; the
# view draws its frame's bar number and grid over the same slide.
# compare answers 1 for pictures that differ at all.
mae() { { compare -metric MAE "$1" "$2" null: 2>&1 || true; } | sed -n 's/.*(\([0-9.e-]*\)).*/\1/p'; }
error=$(mae "$work/scaled.png" "$work/frame.png")
awk -v e="$error" 'BEGIN { exit !(e != "" && e < 0.06) }' ||
  fail "the picture differs from the view's frame (${fw}x${fh} at $fx,$fy) by a mean error of $error"
# Against the frame turned upside down, as a check that the error tells pictures apart.
convert "$work/frame.png" -flip "$work/flipped.png"
flipped=$(mae "$work/scaled.png" "$work/flipped.png")
awk -v e="$error" -v f="$flipped" 'BEGIN { exit !(f > 2 * e) }' ||
  fail "the error does not tell the picture apart ($error against the frame, $flipped against it flipped)"
echo "Export > Image: a 1280x720 PNG, mean error $error against the view's ${fw}x${fh} frame ($flipped flipped)"

# File > Export > Movie (the Export menu's sixth row); the frames are drawn one by one.
menu Down Down Down Down Down Down Down Down Right Down Down Down Down Down Return
await "exportmovie(movie) ...OK"
await "beep" 300
stream=$(ffprobe -v error -select_streams v:0 -show_entries stream=codec_name,width,height,r_frame_rate -of csv=p=0 "$movie")
[ "$stream" = "h264,1280,720,30/1" ] || fail "the movie's picture stream is $stream, not H.264 1280x720 at 30 fps"
for t in 0.5 1.5; do
  ffmpeg -loglevel error -y -ss "$t" -i "$movie" -frames:v 1 "$work/at-$t.png"
  [ -s "$work/at-$t.png" ] || fail "ffmpeg read no frame at $t s"
  deviation=$(convert "$work/at-$t.png" -colorspace gray -format '%[fx:standard_deviation]' info:)
  awk -v d="$deviation" 'BEGIN { exit !(d > 0.05) }' || fail "the movie's frame at $t s is flat (deviation $deviation)"
  moved=$(mae "$work/at-$t.png" "$picture")
  awk -v e="$moved" 'BEGIN { exit !(e != "" && e < 0.06) }' ||
    fail "the movie's frame at $t s is not the slide (mean error $moved against the exported picture)"
  echo "the movie's frame at $t s: deviation $deviation, mean error $moved against the picture"
done
quit_by_close_box
