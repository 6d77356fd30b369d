#!/usr/bin/env bash
# Files that make more than the memory holds, dropped on the window of the program run with its
# address space capped (ulimit -v): a Guitar Pro 3 tablature of nothing but empty beats (3 bytes in
# the file, a rest of kilobytes in the program), an OBJ model with a "usemtl" before each of its
# faces (a scene of its own each), and an OBJ model of a million and a half faces of one triangle
# (8 bytes of file each, hundreds of bytes in the program). Each drop ends in one alert naming the
# file as too big, the program goes on, and File > Save then writes a lesson whole: every file it
# names is there and reads as XML (xmllint), and it holds none of the files' notation or scenes.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
real_app=$1
closer=$2
dropper=$3
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"

# The cap: the program's start under Xvfb, its lesson set up, reaches a virtual size (VmPeak) of
# 4.6 to 4.7 GB (its threads' stacks and arenas, the GL driver); 5.6 GB leaves it some 900 MB to
# read files in. The files below ask for more than that: 250,000 rests of some 9 kB each, 100,000
# scenes of more than 9 kB each in the program (past the import's budget of 1 GB too, at the 11 kB
# a group is charged); the last is past that budget.
cap_kb=5600000
cat >"$work/capped" <<EOF
#!/bin/sh
ulimit -v $cap_kb
exec "$real_app" "\$@"
EOF
chmod +x "$work/capped"
app="$work/capped"

mkdir -p "$work/drag"
tab="$work/drag/Empty.gp3"
/usr/bin/python3 - "$tab" "$(dirname "$0")/../generic/data/guitarpro" <<'PY' || fail "the generator wrote no tablature"
import sys
sys.path.insert(0, sys.argv[2])
import gen
# 2,000 bars of 125 empty quarter beats (a bar holds up to 128): 750 kB.
song = dict(version="FICHIER GUITAR PRO v3.00", bars=[(4, 4)] + [None] * 1999, tracks=[dict(beats=[[dict(d=0)] * 125] * 2000)])
open(sys.argv[1], "wb").write(gen.song_bytes(song))
PY
model="$work/drag/Switches.obj"
/usr/bin/python3 - "$model" <<'PY' || fail "the generator wrote no model"
import sys
with open(sys.argv[1], "w") as f:
    f.write("v 0 0 0\nv 1 0 0\nv 0 1 0\n")
    f.write("usemtl a\nf 1 2 3\n" * 100000)  # 1.7 MB
PY
faces="$work/drag/Faces.obj"
/usr/bin/python3 - "$faces" <<'PY' || fail "the generator wrote no model"
import sys
with open(sys.argv[1], "w") as f:
    f.write("v 0 0 0\nv 1 0 0\nv 0 1 0\n")
    f.write("f 1 2 3\n" * 1500000)  # 12 MB
PY

start_set_up_lesson
cp "$song/index.xml" "$work/index-before.xml"
eval "$(xdotool getwindowgeometry --shell "$win")"
# The alert's last line names the file and its answer (the loader's alert of a tablature puts its
# own title on the lines before).
has_alert() { grep -F "$(basename "$1")\" is too big to import" "$log" | grep -qF '" [OK] -> ok'; }
n=0
for file in "$tab" "$model" "$faces"; do
  n=$((n + 1))
  "$dropper" "$win" $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) "$file" || fail "the window did not take the drop of $file"
  wait_until "the alert that $(basename "$file") is too big" has_alert "$file"
  kill -0 "$pid" 2>/dev/null || fail "the program ended on the drop of $file"
  [ "$(grep -c '^alert ' "$log" || true)" = "$n" ] || fail "not one alert a file: $(grep '^alert ' "$log")"
done
settle
save_by_menu
kill -0 "$pid" 2>/dev/null || fail "the program ended on the save"
# The saved lesson is whole: its index and every file it names read as XML, it names the entries
# it named before the drops and neither dropped file.
xmllint --noout "$song/index.xml" || fail "the saved index does not read as XML"
[ "$(xq "$song/index.xml" 'count(/project/mediaentry)')" = "$(xq "$work/index-before.xml" 'count(/project/mediaentry)')" ] ||
  fail "the saved lesson's entries changed: $(xq "$song/index.xml" 'count(/project/mediaentry)') against $(xq "$work/index-before.xml" 'count(/project/mediaentry)')"
for path in $(xq "$song/index.xml" '/project/mediaentry/@path' | sed -E 's/ ?path="([^"]*)"/\1\n/g'); do
  [ -s "$song/$path" ] || fail "the saved lesson names $path, which it does not hold"
  case $path in *.xml | *.xsl | *.xob | *.xno) xmllint --noout "$song/$path" || fail "$path does not read as XML" ;; esac
done
if find "$song" -name 'Empty*' -o -name 'Switches*' -o -name 'Faces*' | grep -q .; then
  fail "the lesson holds what a refused file made: $(find "$song" -name 'Empty*' -o -name 'Switches*' -o -name 'Faces*')"
fi
peak=$(awk '/VmPeak/ { print $2 }' "/proc/$pid/status")
quit_by_close_box
echo "the three files were refused with one alert each under a cap of $cap_kb kB (peak $peak kB) and the lesson saved whole"
