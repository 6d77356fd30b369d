#!/usr/bin/env bash
# Outside files as users have them, dropped on the window under Xvfb: a 1 MB OBJ model whose
# exporter wrote "usemtl" before each of its faces, and a sound whose name is Latin-1, not UTF-8
# ("caf\xe9.wav", as an old disk gives it). Both are added (the log's "...OK", no alert), the sound
# under its own bytes (the saved lesson holds a file of that name, read by the shell), and the
# program's peak memory (VmHWM) grows with the model's faces, not with their square.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
dropper=$3
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"

own_home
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

start_set_up_lesson
before=$(awk '/VmHWM/ { print $2 }' "/proc/$pid/status")
eval "$(xdotool getwindowgeometry --shell "$win")"
"$dropper" "$win" $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) "$sound" "$model" || fail "the window did not take the drop"
# The log is UTF-8: the name's Latin-1 byte shows there as a replacement character.
await "file(dragdrop,$work/drag/caf$(printf '\xef\xbf\xbd').wav) ...OK"
await "file(dragdrop,$model) ...OK"
grep -q '^alert ' "$log" && fail "a drop raised an alert: $(grep '^alert ' "$log")"
# Each of the model's 43,000 material splits is a scene of its own, some 20 kB in the program;
# names that grew with their count took gigabytes for half as many.
peak=$(awk '/VmHWM/ { print $2 }' "/proc/$pid/status")
[ $((peak - before)) -lt 1300000 ] || fail "the drops raised the program's peak memory from $before kB to $peak kB"
save_by_menu
found=$(find "$song" -name "$(printf 'caf\xe9.wav')" | head -1)
[ -n "$found" ] || fail "the saved lesson holds no file of the sound's own name: $(find "$song" -type f | tr '\n' ' ')"
quit_by_close_box
echo "the per-face-material model and the Latin-1 named sound were added; peak memory $before -> $peak kB"
