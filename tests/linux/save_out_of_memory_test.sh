#!/usr/bin/env bash
# A save that runs out of memory, under Xvfb: a 1 MB OBJ model whose exporter wrote "usemtl" before
# each face (a native model of tens of megabytes in the lesson) is dropped on a set-up lesson, which
# writes it. Its file is then taken away, so that the next save writes it again, the program's
# address space is capped (prlimit) a little above what it holds and File > Save is asked: one alert
# says the lesson was not saved for want of memory, the program goes on, the index on disk is as
# it was and no file is half written. With the cap lifted, the next File > Save writes the lesson whole (every file it names is
# there and reads with xmllint, the model's among them).
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
dropper=$3
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"

own_home
mkdir -p "$work/drag"
model="$work/drag/Switches.obj"
python3 - "$model" <<'PY'
import sys
with open(sys.argv[1], "w") as f:
    f.write("v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\ng body\n")
    n = 0
    while f.tell() < 1 << 20:
        f.write("usemtl m%d\nf 1 2 3 4\n" % (n % 2))
        n += 1
PY

start_set_up_lesson
eval "$(xdotool getwindowgeometry --shell "$win")"
"$dropper" "$win" $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) "$model" || fail "the window did not take the drop"
await "file(dragdrop,$model) ...OK"
grep -q '^alert ' "$log" && fail "the drop raised an alert: $(grep '^alert ' "$log")"
settle
saved_model=$(find "$song" -type f -name 'Switches*.xob' | head -1)
[ -n "$saved_model" ] || fail "the drop wrote no model into the lesson: $(find "$song" -type f | tr '\n' ' ')"
rm "$saved_model"
mkdir "$work/before.lesson"
cp "$song/index.xml" "$work/before.lesson/"

# Some 48 MB more than the program's address space now: the model's 80 MB of text do not fit.
size_kb=$(awk '/VmSize/ { print $2 }' "/proc/$pid/status")
prlimit --pid "$pid" --as=$(((size_kb + 48 * 1024) * 1024)): || fail "the address space could not be capped"
menu Down Down Down Down Return             # File > Save
not_saved() { grep '^alert ' "$log" | grep -qF 'was not saved'; }
wait_until "the alert that the lesson was not saved" not_saved
# Memory back at once: the rest of the program (its GL driver's threads) is not what is tested.
prlimit --pid "$pid" --as=unlimited: || fail "the cap could not be lifted"
settle
kill -0 "$pid" 2>/dev/null || fail "the program ended on the save"
shot after_failed_save
[ "$(grep -c '^alert ' "$log")" = 1 ] || fail "not one alert: $(grep '^alert ' "$log")"
grep '^alert ' "$log" | grep -qF 'not enough memory' || fail "the alert does not say why: $(grep '^alert ' "$log")"
# The index as it was, no half-written file: the model not there, no temporary left.
cmp -s "$work/before.lesson/index.xml" "$song/index.xml" || fail "the failed save changed the index"
[ ! -e "$saved_model" ] || fail "the failed save left a model file of $(stat -c %s "$saved_model") bytes"
if find "$song" -name '*~write*' | grep -q .; then fail "the failed save left temporaries: $(find "$song" -name '*~write*')"; fi

# Memory back, the save writes the lesson whole.
save_by_menu
[ "$(grep -c '^alert ' "$log")" = 1 ] || fail "the second save raised an alert: $(grep '^alert ' "$log")"
xmllint --noout "$song/index.xml" || fail "the saved index does not read as XML"
for path in $(xq "$song/index.xml" '/project/mediaentry/@path' | sed -E 's/ ?path="([^"]*)"/\1\n/g'); do
  [ -s "$song/$path" ] || fail "the saved lesson names $path, which it does not hold"
  case $path in *.xml | *.xli | *.xsl | *.xob | *.xno) xmllint --noout "$song/$path" || fail "$path does not read as XML" ;; esac
done
[ -s "$saved_model" ] || fail "the save wrote no model again: $(find "$song" -type f | tr '\n' ' ')"
xmllint --noout "$saved_model" || fail "the model written again does not read as XML"
quit_by_close_box
echo "the save past the memory gave one alert and left the lesson as it was; the next save wrote it whole"
