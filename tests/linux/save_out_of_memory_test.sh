#!/usr/bin/env bash
# A save that runs out of memory, and one that runs out of disk, under Xvfb: a 1 MB OBJ model whose
# exporter wrote "usemtl" before each face (a native model of tens of megabytes in the lesson, a
# scene a face) is dropped on a set-up lesson, which writes it. Its file is then taken away, so that
# the next save writes it again, the program's address space is capped (prlimit) a little above what
# it holds and File > Save is asked: one alert says the lesson was not saved for want of memory, the
# program goes on, and every file of the lesson is byte for byte as before (no file of the save took
# its place, no temporary is left). Then the size a file of the program may have is capped (a full
# disk, as the program meets it: the write fails) above its log and below the model: one more alert
# says the file size limit was reached and names the model, the program goes on (the system's signal
# past the size no longer ends it), and every file is as before again. With both lifted, the next
# File > Save writes the lesson whole, the model still waiting to be written among it (every file it
# names is there and reads with xmllint).
# Last, a slide is made and a model of a million and a half faces dropped with 50 MB, then with
# 100 MB, of memory left, the cap kept: one alert each, the read's memory given back at once (the
# process's own map says so), the program goes on under the cap through its menus, and the save made
# under the cap keeps the new slide and writes the lesson whole.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
dropper=$3
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"

mkdir -p "$work/drag"
model="$work/drag/Switches.obj"
# Its 52,427 faces, a scene each, are specks a thousandth of the model's one large face: see-through
# faces the size of the model, each blended over all the others, cost the software rasterizer over a
# second a frame, and the model is shown through every save. Specks or not, the lesson holds the same
# scenes and faces, some 80 MB of native model.
python3 - "$model" <<'PY'
import sys
with open(sys.argv[1], "w") as f:
    f.write("v 0 0 0\nv 0.001 0 0\nv 0.001 0.001 0\nv 0 0.001 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n")
    f.write("g body\nf 1 5 6 7\n")
    for n in range(52427):
        f.write("usemtl m%d\nf 1 2 3 4\n" % (n % 2))
PY
# A model of a million and a half faces (hundreds of bytes each in the program), for the drop
# with little memory left.
faces="$work/drag/Faces.obj"
python3 - "$faces" <<'PY'
with open(__import__("sys").argv[1], "w") as f:
    f.write("v 0 0 0\nv 1 0 0\nv 0 1 0\n")
    f.write("f 1 2 3\n" * 1500000)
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
cp -a "$song" "$work/before.lesson"
# Every file of the lesson byte for byte as it was before the saves that fail, and nothing more.
unchanged() { diff -r "$work/before.lesson" "$song" >"$work/changes" 2>&1; }

# Some 8 MB more than the program's address space now: the model's 80 MB of text do not fit, in
# those nor in the 64 MB the program keeps back for what must run once the memory runs out (which
# the save, unlike a read, may take).
size_kb=$(awk '/VmSize/ { print $2 }' "/proc/$pid/status")
prlimit --pid "$pid" --as=$(((size_kb + 8 * 1024) * 1024)): || fail "the address space could not be capped"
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
unchanged || fail "the save out of memory changed the lesson: $(cat "$work/changes")"

# A full disk: a file may grow 4 MB past the log's size, and the model's tens of MB do not fit.
log_bytes=$(stat -c %s "$log")
prlimit --pid "$pid" --fsize=$((log_bytes + 4 * 1024 * 1024)): || fail "the size of a file could not be capped"
menu Down Down Down Down Return             # File > Save
two_alerts() { [ "$(grep -c '^alert ' "$log")" -ge 2 ]; }
wait_until "the alert that the lesson was not saved on a full disk" two_alerts
prlimit --pid "$pid" --fsize=unlimited: || fail "the size of a file could not be lifted"
settle
kill -0 "$pid" 2>/dev/null || fail "the program ended on the save past the size of a file"
shot after_full_disk_save
[ "$(grep -c '^alert ' "$log")" = 2 ] || fail "not one alert for the full disk: $(grep '^alert ' "$log")"
grep '^alert ' "$log" | tail -1 |
  grep -qF "The file size limit was reached: the lesson \"Song\" was not saved; $(basename "$saved_model") could not be written." ||
  fail "the alert does not say why first and name the model as not written: $(grep '^alert ' "$log" | tail -1)"
unchanged || fail "the save on a full disk changed the lesson: $(cat "$work/changes")"

# Memory back, the save writes the lesson whole.
save_by_menu
[ "$(grep -c '^alert ' "$log")" = 2 ] || fail "the whole save raised an alert: $(grep '^alert ' "$log")"
xmllint --noout "$song/index.xml" || fail "the saved index does not read as XML"
# Each file is read once, as a stream (the parse of every other check, without a tree of the model's
# 80 MB in memory); the model is read here unless the index named it.
read_xml=" "
for path in $(xq "$song/index.xml" '/project/mediaentry/@path' | sed -E 's/ ?path="([^"]*)"/\1\n/g'); do
  [ -s "$song/$path" ] || fail "the saved lesson names $path, which it does not hold"
  case $path in *.xml | *.xli | *.xsl | *.xob | *.xno)
    xmllint --noout --stream "$song/$path" || fail "$path does not read as XML"
    read_xml+="$song/$path " ;;
  esac
done
[ -s "$saved_model" ] || fail "the save wrote no model again: $(find "$song" -type f | tr '\n' ' ')"
[[ $read_xml == *" $saved_model "* ]] || xmllint --noout --stream "$saved_model" || fail "the model written again does not read as XML"

# A model dropped with 50 MB, then with 100 MB, of memory left, after an edit not yet saved (a new
# slide), the cap kept from the drop through the save: each read runs out of memory, lets its
# half-made scene go without ending the program, gives its memory back to the system (the
# writable memory of no file that the program holds falls back to within a few MB of what it held
# before the drop: the C library kept up to 64 MB of a freed heap's top, which left the program's
# threads within 80 kB of the cap) and gives one alert; the program goes on under the cap (its menus open
# and close, it draws) and the save
# made under the cap writes the new slide and the lesson whole.
slides=$(xq "$song/index.xml" "count(/project/mediaentry[@media='slide'])")
menu Right Right Return                     # Create > Slide
await "create(slide,0) ...OK"
settle
too_big() { [ "$(grep '^alert ' "$log" | grep -cF "$(basename "$faces")\" is too big to import")" -ge "$1" ]; }
vm_kb() { awk '/VmSize/ { print $2 }' "/proc/$pid/status"; }
# The program's writable memory of no file that it holds, its pages in memory as the kernel counts
# them (smaps): where a read's items are made (the heap, a thread's heap, the C library's mappings
# beside them once a heap cannot grow). A mapping's size would count the room a new thread's heap
# sets apart unwritable, and, once that heap has grown and been trimmed, the whole of it: the C
# library hands a thread heap's trimmed pages back without making them unwritable again.
heap_kb() {
  awk '/^[0-9a-f]+-[0-9a-f]+ / { mine = $2 == "rw-p" && $5 == 0; range = $1 }
       mine && $1 == "Rss:" { print range, $2 }' "/proc/$pid/smaps" >"$work/maps.$1"
  awk '{ total += $2 } END { print total + 0 }' "$work/maps.$1"
}
n=0
for headroom_mb in 50 100; do
  n=$((n + 1))
  size_kb=$(vm_kb) heap_before_kb=$(heap_kb before)
  prlimit --pid "$pid" --as=$(((size_kb + headroom_mb * 1024) * 1024)): || fail "the address space could not be capped"
  "$dropper" "$win" $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) "$faces" || fail "the window did not take the drop of the large model"
  wait_until "the alert that the large model is too big ($headroom_mb MB left)" too_big "$n"
  # A map that could not be read counts nothing, and nothing is always within the bound.
  [ "$heap_before_kb" -gt 0 ] || fail "the program's writable memory read as ${heap_before_kb:-nothing} kB before the drop"
  # The alert can come before the last of the read's items is let go on a busy machine: the wait
  # ends once the program holds no more than before, and fails if it keeps the memory.
  given_back() {
    heap_after_kb=$(heap_kb after)
    reading="$heap_after_kb kB held, $heap_before_kb kB before the drop"
    [ "$heap_after_kb" -gt 0 ] && [ "$heap_after_kb" -le $((heap_before_kb + 16 * 1024)) ]
  }
  given_back || {
    diff "$work/maps.before" "$work/maps.after" | while read -r d r k; do
      [ -n "$k" ] && echo "$d $r $k kB held at the alert"; done || true
    wait_until "the refused read's memory given back (the cap $headroom_mb MB above)" given_back
  }
  for _ in 1 2 3; do menu Right Right Escape Escape; done
  kill -0 "$pid" 2>/dev/null || fail "the program ended after the drop with $headroom_mb MB left"
done
[ "$(grep -c '^alert ' "$log")" = 4 ] || fail "not one alert a drop: $(grep '^alert ' "$log" | tail -n +3)"
save_by_menu
kill -0 "$pid" 2>/dev/null || fail "the program ended on the save under the cap"
prlimit --pid "$pid" --as=unlimited: || fail "the cap could not be lifted"
[ "$(grep -c '^alert ' "$log")" = 4 ] || fail "the save under the cap raised an alert: $(grep '^alert ' "$log" | tail -n 1)"
[ "$(xq "$song/index.xml" "count(/project/mediaentry[@media='slide'])")" = $((slides + 1)) ] ||
  fail "the new slide was lost: the lesson holds $(xq "$song/index.xml" "count(/project/mediaentry[@media='slide'])") slides, $slides before it"
xmllint --noout "$song/index.xml" || fail "the index saved under the cap does not read as XML"
for path in $(xq "$song/index.xml" '/project/mediaentry/@path' | sed -E 's/ ?path="([^"]*)"/\1\n/g'); do
  [ -s "$song/$path" ] || fail "the lesson saved under the cap names $path, which it does not hold"
  case $path in *.xml | *.xli | *.xsl | *.xob | *.xno) xmllint --noout --stream "$song/$path" || fail "$path does not read as XML" ;; esac
done
if find "$song" -name 'Faces*' | grep -q .; then fail "the lesson holds what the refused model made: $(find "$song" -name 'Faces*')"; fi
shot after_capped_drops
quit_by_close_box
echo "the saves past the memory and past the size of a file gave one alert each and left every file as it was; the next save wrote the lesson whole; models dropped with 50 and 100 MB left gave one alert each, gave their memory back, and the save under the cap kept the unsaved slide"
