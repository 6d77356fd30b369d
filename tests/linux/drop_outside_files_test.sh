#!/usr/bin/env bash
# Outside files as users have them, dropped on the window under Xvfb: a 1 MB OBJ model whose
# exporter wrote "usemtl" before each of its faces, and a sound, a MIDI file and two pictures whose
# names are Latin-1, not UTF-8 ("caf\xe9.wav", as an old disk gives it; the pictures' names differ
# in that byte alone). All are added (the log's "...OK", no alert), each under its own bytes (the
# saved lesson holds files of those names and a preview of each picture, read by the shell), and
# the program's peak memory (VmHWM) grows with the model's faces, not with their square. A picture,
# a MIDI file and a sound dropped after the model, which is the slide's scene now, join the lesson
# too, without the set-up panel.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
dropper=$3
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"

mkdir -p "$work/drag"
model="$work/drag/Faces.obj"
python3 - "$model" <<'PY'
import sys
with open(sys.argv[1], "w") as f:
    f.write("mtllib Faces.mtl\nv 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\ng body\n")
    n = 0
    while f.tell() < 1 << 20:
        f.write("usemtl m%d\nf 1 2 3 4\n" % (n % 2))
        n += 1
PY
printf 'newmtl m0\nKd 1 0 0\nnewmtl m1\nKd 0 0 1\n' >"$work/drag/Faces.mtl"
sound=$(printf '%s/drag/caf\xe9.wav' "$work")
sox -n -r 22050 -c 1 "$sound" synth 0.3 sine 440 2>/dev/null
midi=$(printf '%s/drag/caf\xe9.mid' "$work")
printf '0, 0, Header, 1, 1, 480\n1, 0, Start_track\n1, 0, Note_on_c, 0, 64, 90\n1, 960, Note_off_c, 0, 64, 0\n1, 960, End_track\n0, 0, End_of_file\n' |
  csvmidi - "$midi"
picture=$(printf '%s/drag/caf\xe9.png' "$work")
other=$(printf '%s/drag/caf\xe8.png' "$work")
convert -size 64x48 xc:red "PNG24:$picture"
convert -size 64x48 xc:blue "PNG24:$other"

start_set_up_lesson
before=$(awk '/VmHWM/ { print $2 }' "/proc/$pid/status")
eval "$(xdotool getwindowgeometry --shell "$win")"
"$dropper" "$win" $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) "$sound" "$midi" "$picture" "$other" "$model" ||
  fail "the window did not take the drop"
# The log is UTF-8: the name's Latin-1 byte shows there as a replacement character.
for name in wav mid png; do await "file(dragdrop,$work/drag/caf$(printf '\xef\xbf\xbd').$name) ...OK"; done
await "file(dragdrop,$model) ...OK"
grep -q '^alert ' "$log" && fail "a drop raised an alert: $(grep '^alert ' "$log")"
# Each of the model's 43,000 material splits is a scene of its own, some 20 kB in the program;
# names that grew with their count took gigabytes for half as many.
peak=$(awk '/VmHWM/ { print $2 }' "/proc/$pid/status")
[ $((peak - before)) -lt 1300000 ] || fail "the drops raised the program's peak memory from $before kB to $peak kB"
# Files dropped after the model join the lesson as the ones before it did: the slide is set up, so
# none is kept back in the set-up panel, which stays hidden, and no alert is raised.
after=("$work/drag/After.png" "$work/drag/After.mid" "$work/drag/After.wav")
convert -size 32x24 xc:green "PNG24:${after[0]}"
cp "$midi" "${after[1]}"
cp "$sound" "${after[2]}"
"$dropper" "$win" $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) "${after[@]}" || fail "the window did not take the drop after the model"
for name in "${after[@]}"; do await "file(dragdrop,$name) ...OK"; done
grep -q '^alert ' "$log" && fail "a drop after the model raised an alert: $(grep '^alert ' "$log")"
box_hidden 9 || fail "the drops after the model showed the set-up panel"
save_by_menu
shot latin1
for name in 'caf\xe9.wav' 'caf\xe9.mid' 'caf\xe9.png' 'caf\xe8.png' 'caf\xe9.xim' 'caf\xe8.xim' After.png After.mid After.wav; do
  found=$(find "$song" -name "$(printf "$name")" | head -1)
  [ -n "$found" ] || fail "the saved lesson holds no file $name: $(find "$song" -type f | tr '\n' ' ')"
done
# (The index holds the Latin-1 names too, which xmllint refuses: its entries are read by grep.)
entries=$(grep -a -c '<mediaentry[^>]* path="[^"]*/After\.\(png\|mid\|wav\)"' "$song/index.xml" || true)
[ "${entries:-0}" -eq 3 ] || fail "index.xml names ${entries:-0} entries of the three files dropped after the model"
quit_by_close_box
echo "the per-face-material model and the Latin-1 named sound, MIDI file and pictures were added; peak memory $before -> $peak kB"
