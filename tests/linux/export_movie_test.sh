#!/usr/bin/env bash
# File > Export > Movie... from the real main menu under Xvfb, the save panel answered by a script
# (QUIRABELLE_PANEL_SCRIPT): a lesson of one bar of C major chords at 120 BPM (2 s, 60 frames, no
# count-off) is exported frame by frame on the animation timer. While it runs, the export panel
# (box 8) shows "Exporting..." in light text over its frame; at the end the program beeps and
# opens the file. ffprobe then reads one H.264 stream of 60 frames and one audio stream, both 2 s
# long within a frame; the sound is the slide's music, loud where the chord plays. A second export
# cancelled by the panel's "Done" button leaves neither the movie nor its ".temp" file. The lesson's
# notation cell, narrower than its bar, scrolls as it plays: near the end its clefs stand at the
# cell's left as in the first frame.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
fixture="$(dirname "$0")/data/MovieExport.lesson"
. "$(dirname "$0")/frontend_lib.sh"
# The title cell of the lesson's copy becomes a notation cell narrower than its bar, so that the
# music scrolls as it plays: its staves keep their clefs at the cell's left in every frame.
sed -i '0,/moviecell cell="0"/s//moviecell cell="2"/; 0,/tx1="0.660000"/s//tx1="0.440000"/' "$lesson/Slide/Slide00.xli"

mkdir -p "$work/out"
movie="$work/out/Chords.mov"
cancelled="$work/out/Cancelled.mov"
answers=("$movie" "$cancelled")
start "$lesson"
await "file(open,$lesson) ...OK"
export_movie() { menu Down Down Down Down Down Down Down Down Right Down Down Down Down Down Return; }

# The export panel: a box of 580 x 240 view pixels (box 8, where the program reports it), its
# "Done" button (80 x 24, opaque grey) 20 pixels from its right edge and 10 above its bottom. The
# button is looked for on the screenshot's column through it.
eval "$(xdotool getwindowgeometry --shell "$win")"
panel_shot() { xwd -silent -id "$win" | convert xwd:- "$1"; }
# panel_place: waits until the export panel shows and reads its place.
panel_place() {
  wait_until "the export panel to show" box_shown 8
  read -r box_x box_y box_w box_h <<<"$(box_place 8)"
  box_bottom=$((box_y + box_h))
  done_x=$((box_x + box_w - 25))
}
# The first and last rows of the first run of 20 to 30 grey rows (48 to 80) on the button's column:
# the button's height; the timeline's lanes below the panel can make such runs too, further down.
done_rows() {
  convert "$1" -crop "1x${HEIGHT}+${done_x}+0" +repage -depth 8 txt:- |
    awk 'function close_run() { if (run >= 20 && run <= 30 && !top) { top = first; bottom = last } run = 0 }
         match($0, /^0,[0-9]+:/) { y = substr($0, 3, RLENGTH - 3) + 0;
           grey = 0; if (match($0, /\(([0-9]+),([0-9]+),([0-9]+)/)) { split(substr($0, RSTART + 1, RLENGTH - 1), p, ",");
             grey = p[1] == p[2] && p[2] == p[3] && p[1] >= 48 && p[1] <= 80 }
           if (grey) { if (run == 0) first = y; run++; last = y } else close_run() }
         END { close_run(); if (top) print top, bottom }'
}
# The light pixels (0.9 grey text) of the title row ("Exporting..."), 188 to 216 pixels above the
# box's bottom, across the box.
title_pixels() {
  convert "$1" -crop "560x28+$((box_x + box_w / 2 - 280))+$((box_bottom - 216))" +repage -depth 8 txt:- |
    awk 'match($0, /\(([0-9]+),([0-9]+),([0-9]+)/) { split(substr($0, RSTART + 1, RLENGTH - 1), p, ",");
           if (p[1] >= 200 && p[2] >= 200 && p[3] >= 200) n++ } END { print n + 0 }'
}

export_movie
await "exportmovie(movie) ...OK"
panel_place
panel_shot "$work/exporting.png"
[ -n "${QV_KEEP_SHOT:-}" ] && cp "$work/exporting.png" "$QV_KEEP_SHOT-exporting.png"
read -r done_top done_bottom < <(done_rows "$work/exporting.png") || fail "no export panel with its Done button shows"
[ -e "$movie.temp" ] || fail "the movie is not being built beside its destination"
# The frames are drawn one by one: minutes in the sanitizer build.
await "beep"
await "open file $movie"
[ ! -e "$movie.temp" ] || fail "the temporary file stayed after the export"
lit=$(title_pixels "$work/exporting.png")
[ "$lit" -ge 30 ] || fail "the export panel shows no \"Exporting...\" text ($lit light pixels in its title row)"
# The view is drawn again once the panel has closed (the program no longer shows box 8).
wait_until "the export panel to close after the export" box_hidden 8
panel_shot "$work/after.png"
after=$(title_pixels "$work/after.png")
[ "$after" -lt "$lit" ] || fail "the export panel is still shown after the export ($after light pixels)"
grep -q '^badge "' "$log" || fail "the progress was not shown on the badge"
grep -qx 'badge cleared' "$log" || fail "the badge was not cleared at the end"

# The second export, cancelled by the panel's Done button in its bottom right corner.
export_movie
await "exportmovie(movie) ...OK"
panel_place
[ -e "$cancelled.temp" ] || fail "the second movie is not being built"
# The Done button's middle: 60 pixels from the box's right edge, 22 above its bottom.
xdotool mousemove --window "$win" $((box_x + box_w - 60)) $((box_bottom - 22)) click 1
await_times "badge cleared" 2
[ ! -e "$cancelled" ] || fail "the cancelled export wrote its movie"
[ ! -e "$cancelled.temp" ] || fail "the cancelled export left its temporary file"
[ "$(grep -c '^beep$' "$log")" = 1 ] || fail "the cancelled export beeped"
quit_by_close_box
[ -n "${QV_KEEP_SHOT:-}" ] && cp "$movie" "$QV_KEEP_SHOT.mov"

# The movie: one H.264 stream of 60 frames and one audio stream, both 2 s long within a frame.
probe() { ffprobe -v error -select_streams "$1" -show_entries "stream=$2" -of csv=p=0 "$movie"; }
[ "$(probe v codec_name)" = h264 ] || fail "the movie's pictures are not one H.264 stream: $(probe v codec_name)"
[ "$(probe a codec_name | wc -l)" = 1 ] || fail "the movie has not one audio stream: $(probe a codec_name)"
frames=$(ffprobe -v error -count_frames -select_streams v -show_entries stream=nb_read_frames -of csv=p=0 "$movie")
[ "$frames" = 60 ] || fail "the movie has $frames frames, not the slide's 60"
vs=$(probe v duration)
as=$(probe a duration)
awk -v v="$vs" -v a="$as" 'BEGIN { d = v - a; if (d < 0) d = -d; exit !(d <= 1.0 / 30 && v > 1.96 && v < 2.04) }' ||
  fail "the pictures last $vs s and the sound $as s"
# The chord sounds from the first beat: the first second of sound is far from silence.
ffmpeg -v error -i "$movie" -vn -t 1 -ac 1 "$work/sound.wav"
rms=$(sox "$work/sound.wav" -n stat 2>&1 | awk '/RMS +amplitude/ { print $3 }')
awk -v r="$rms" 'BEGIN { exit !(r > 0.01) }' || fail "the movie's sound is silent where the chord plays (RMS $rms)"
# The notation cell in the first frame and near the end, when its bar has scrolled by more than the
# cell: per column, the light (> 200 of 255) pixels of the rows of its staves. The brace is the
# first run of columns lit over both staves; the clef stands in the columns after it, lit as in the
# first frame. What the staff lines alone light a column is read in the first frame, in the columns
# between the brace and the clef (the cell's ground and the lines' alpha set it, not a figure).
columns() {
  ffmpeg -loglevel error -y -ss "$1" -i "$movie" -frames:v 1 "$work/at-$1.png"
  convert "$work/at-$1.png" -crop 300x130+300+270 +repage -colorspace gray -depth 8 txt:- |
    awk -F'[,:]' 'NR > 1 { split($0, a, "gray\\("); if (a[2] + 0 > 200) n[$1]++ }
                  END { for (x = 0; x < 300; x++) printf "%d ", n[x] + 0; print "" }'
}
read -r -a first <<<"$(columns 0.0)"
read -r -a later <<<"$(columns 1.9)"
[ -n "${QV_KEEP_SHOT:-}" ] && cp "$work/at-1.9.png" "$QV_KEEP_SHOT-notation.png"
brace=-1
for ((x = 0; x < 300; x++)); do [ "${later[x]}" -ge 100 ] && brace=$x; [ "$brace" -ge 0 ] && [ "${later[x]}" -lt 100 ] && break; done
[ "$brace" -ge 0 ] || fail "the notation cell shows no brace in the movie's frame at 1.9 s"
lines=${first[brace + 3]}
for ((x = brace + 3; x < brace + 9; x++)); do [ "${first[x]}" -lt "$lines" ] && lines=${first[x]}; done
clef=0 moved=0 start=0
for ((x = brace + 9; x < brace + 34; x++)); do
  clef=$((clef + later[x] - lines))
  start=$((start + first[x] - lines))
  d=$((later[x] - first[x])); moved=$((moved + (d < 0 ? -d : d)))
done
# As much clef as the first frame shows, where nothing has scrolled yet (the tablature's letters
# stand on plates that hide the lines under them, so the count is the first frame's, not a figure).
[ "$start" -ge 150 ] || fail "no clef at the notation cell's left in the movie's first frame ($start lit pixels)"
[ "$clef" -ge $((start * 9 / 10)) ] || fail "no clef at the notation cell's left in the movie's frame at 1.9 s ($clef lit pixels, $start at the start)"
[ "$moved" -le $((clef / 10)) ] ||
  fail "the clef at the notation cell's left is not drawn as in the first frame ($moved of $clef pixels differ)"
echo "Export > Movie wrote $frames frames of h264 ($vs s) with the slide's music ($as s, RMS $rms); the panel showed \"Exporting...\" ($lit light pixels) and Done cancelled the second export; the scrolled notation kept its clefs ($clef lit pixels, $moved moved)"
