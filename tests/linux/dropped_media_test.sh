#!/usr/bin/env bash
# What a teacher drops on a slide shows on it and goes out with it, in the running program under
# Xvfb. A slide set up through the set-up panel the session starts with (Title + Guitar, whose page
# has no movie cell; its reference a sound of 1 kHz that sox makes) takes, dragged by qv_xdnd_drop
# as a file manager drags, a red PNG and then a six-second movie that ffmpeg makes of solid blue
# with a 440 Hz tone. Each shows on the page, in a new image cell: the 3D frame's pixels hold the
# picture's red and then the movie's blue (they once showed nowhere, though Edit offered "Undo
# Drop"), and no alert is raised. The movie makes the song as long as itself: File > Export >
# Movie writes pictures and sound of six seconds (ffprobe), not the template's bar of two, and the
# movie's 440 Hz sounds in every second of it (numpy's FFT of the sound ffmpeg decodes: the band
# about 440 Hz stands far above the bands beside it). The counter (Help > Interface State >
# Targets) reads the three bars of 4/4 at 120 BPM. A text file dropped then is refused with one
# alert that names it.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
dropper=$(readlink -f "$3")
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"

hum="$work/Hum.wav"
sox -n -r 22050 -c 1 "$hum" synth 0.5 sine 1000 2>/dev/null
picture="$work/Chart.png"
convert -size 64x48 xc:'#E03020' "$picture"
movie="$work/Tone movie.mov"
ffmpeg -v error -y -f lavfi -i "color=c=0x2060C0:s=64x48:r=10:d=6" -f lavfi -i "sine=f=440:d=6" \
  -c:v libx264 -pix_fmt yuv420p -c:a aac -shortest "$movie" || fail "ffmpeg made no movie"
seconds=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$movie")
notes="$work/notes.txt"
echo "not a medium" >"$notes"
out="$work/Out.mov"

song="$work/Song.lesson"
answers=("$hum" "$song" "$out")
keep_setup_panel=1 start
press_setup_panel 287 100   # the reference media's browse button
await_start 'panel open "Select Reference Movie or Audio" '
choose_in_setup_panel
wait_until "Choose to save the set-up lesson" log_has_times "file(save,0) ...OK" 1
await_saves_written
wait_until "the set-up panel to close after its Choose" box_hidden 9
show_3d_frame
alerts() { grep -ac '^alert ' "$log" || true; }

# drop FILE: dragged onto the middle of the 3D frame, as the program reports its place.
drop() {
  local fx fy fw fh
  read -r fx fy fw fh <<<"$(box_place 3)"
  eval "$(xdotool getwindowgeometry --shell "$win")"
  "$dropper" "$win" $((X + fx + fw / 2)) $((Y + fy + fh / 2)) "$1" || fail "the window did not take the drop of $1"
}
# coloured NAME R G B: how many pixels of the 3D frame in the shot NAME lie within 48 of the colour
# in each channel (the cell's gradient and vignette darken its edges).
coloured() {
  /usr/bin/python3 - "$work/$1.ppm" "$2" "$3" "$4" $(box_place 3) <<'PY'
import sys
from PIL import Image
image = Image.open(sys.argv[1]).convert("RGB")
r, g, b, x, y, w, h = map(int, sys.argv[2:9])
px = image.crop((x, y, x + w, y + h)).getdata()
print(sum(1 for p in px if abs(p[0] - r) <= 48 and abs(p[1] - g) <= 48 and abs(p[2] - b) <= 48))
PY
}
settle
shot before
red_before=$(coloured before 224 48 32)
blue_before=$(coloured before 32 96 192)

drop "$picture"
await "file(dragdrop,$picture) ...OK"
steady picture
red=$(coloured picture 224 48 32)
[ "$red" -ge $((red_before + 2000)) ] || fail "the dropped picture shows nowhere on the page ($red red pixels, $red_before before)"

drop "$movie"
await "file(dragdrop,$movie) ...OK"
steady movie
[ -n "${QV_KEEP_SHOT:-}" ] && convert "$work/movie.ppm" "$QV_KEEP_SHOT"
blue=$(coloured movie 32 96 192)
[ "$blue" -ge $((blue_before + 2000)) ] || fail "the dropped movie shows nowhere on the page ($blue blue pixels, $blue_before before)"
red_after=$(coloured movie 224 48 32)
[ "$red_after" -ge $((red_before + 2000)) ] || fail "the movie took the picture's place ($red_after red pixels)"
[ "$(alerts)" = 0 ] || fail "a drop raised an alert: $(grep -a '^alert ' "$log" | head -n 2)"

menu Down Down Down Down Down Down Down Down Right Down Down Down Down Down Return   # File > Export > Movie...
await "exportmovie(movie) ...OK"
await "open file $out"
probe() { ffprobe -v error -select_streams "$1" -show_entries stream=duration -of csv=p=0 "$out"; }
vs=$(probe v)
as=$(probe a)
awk -v v="$vs" -v a="$as" -v s="$seconds" 'BEGIN { exit !(v - s < 1.0 / 30 && s - v < 1.0 / 30 && a - s < 0.05 && s - a < 0.05) }' ||
  fail "the export's pictures last $vs s and its sound $as s, not the slide's $seconds s with its movie"
ffmpeg -v error -y -i "$out" -vn -ac 1 -ar 22050 "$work/sound.wav"
tone=$(/usr/bin/python3 - "$work/sound.wav" <<'PY'
import sys, wave
import numpy as np
w = wave.open(sys.argv[1])
rate = w.getframerate()
a = np.frombuffer(w.readframes(w.getnframes()), dtype=np.int16).astype(float)
said = []
for second in range(int(len(a) / rate)):
    seg = a[second * rate:(second + 1) * rate]
    power = np.abs(np.fft.rfft(seg * np.hanning(len(seg)))) ** 2
    freq = np.fft.rfftfreq(len(seg), 1.0 / rate)
    band = lambda lo, hi: power[(freq >= lo) & (freq < hi)].mean()
    ratio = band(435, 446) / max(band(400, 425), band(456, 480), 1e-9)
    said.append("%.0f" % ratio)
    if ratio < 20:
        print("Failure: no 440 Hz in second %d of the export (its band %.1f times the bands beside it)" % (second, ratio))
        sys.exit(1)
print("440 Hz in each of its %d seconds (%s times the bands beside it)" % (len(said), ", ".join(said)))
PY
) || fail "$tone"
[ "$(alerts)" = 0 ] || fail "the export raised an alert: $(grep -a '^alert ' "$log" | head -n 2)"

counter=$(targets_value "Bar Counter")
[ "$counter" = "Bar: 1 / 3" ] || fail "the slide with the six-second movie reads \"$counter\", not \"Bar: 1 / 3\""

drop "$notes"
await_start "file(dragdrop,$notes) ..."
wait_until "the refused drop's alert" log_has_start "alert "
[ "$(alerts)" = 1 ] || fail "the refused text file raised $(alerts) alerts, not one"
grep -a '^alert ' "$log" | grep -qF "notes.txt" || fail "the alert does not name the file: $(grep -a '^alert ' "$log")"
quit_by_close_box
echo "the dropped picture ($red red pixels) and movie ($blue blue pixels) show on the page; the export lasts $vs s ($as s of sound) with the movie's $tone; the counter reads \"$counter\"; the text file was refused with one alert naming it"
