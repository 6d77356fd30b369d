#!/usr/bin/env bash
# One lesson, one writer, under Xvfb, the panels answered by a script (QUIRABELLE_PANEL_SCRIPT): the
# first copy of the program saves a lesson and holds its lock file (.~lock.lesson#, its process
# read with sed). A second copy started on the lesson is asked, naming the first copy's process:
# Cancel opens nothing and says nothing more; a third copy answers Yes and opens it read-only,
# where File > Save fails with its alert and no file of the lesson changes (sha256sum), the lock
# still the first copy's after it quits. The first copy killed (SIGKILL), a fourth copy opens the
# lesson without a question and holds the lock; File > Save As moves the lock to the new folder,
# and the quit takes it away. The read-only copy raises no alert as it opens, and draws the lesson
# as the fourth copy, which opens it writable, does (the guitar's textures were copied into the
# lesson as it opened: the read-only copy refused each with an alert and drew the neck white); the
# fourth copy's Save As takes the textures into the new folder (index and pictures). Last, a lesson
# named "-style=x.lesson" at launch opens (Qt took it for its style option before).
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$(realpath "$1")
closer=$(realpath "$2")
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"
trap '[ -n "${first:-}" ] && kill -9 "$first" 2>/dev/null; [ -n "$pid" ] && kill "$pid" 2>/dev/null
      [ -n "${qv_log_watch_pid:-}" ] && kill "$qv_log_watch_pid" 2>/dev/null; rm -rf "$work"' EXIT

lock=".~lock.lesson#"
holder() { sed -n 's/^process=//p' "$1/$lock" 2>/dev/null || true; }
sums() { (cd "$song" && find . | sort && find . -type f -exec sha256sum {} + | sort); }
# pixels_apart A B: how many pixels of two shots differ by more than a little (ImageMagick).
pixels_apart() { compare -metric AE -fuzz 5% "$work/$1.ppm" "$work/$2.ppm" null: 2>&1 || true; }
asked() { grep -F 'question "Lesson in Use" "The lesson "Song.lesson" is open in another copy of the program, held by ' "$log" || true; }

start_saved_lesson
first=$pid
[ "$(holder "$song")" = "$first" ] || fail "the saved lesson's lock names process \"$(holder "$song")\", not the program's $first"

# ---- A second copy: asked, Cancel ----
log="$work/log2"
answers=(cancel)
start "$song"
await_start 'question "Lesson in Use" '
asked | grep -qF "(process $first) since " || fail "the question does not name the holding copy: $(grep '^question' "$log")"
asked | grep -qF ' [Yes, Cancel] -> cancel' || fail "the question offers no read-only open and cancel: $(asked)"
await "file(open,$song) ...Canceled"
! grep -q '^alert ' "$log" || fail "the cancelled open raised an alert: $(grep '^alert ' "$log")"
quit_by_close_box

# ---- A third copy: read-only ----
log="$work/log3"
answers=(yes)
start "$song"
await "file(open,$song) ...OK"
asked | grep -qF ' [Yes, Cancel] -> yes' || fail "the read-only open was not asked: $(grep '^question' "$log")"
steady read_only
! grep -q '^alert ' "$log" || fail "the read-only open raised an alert: $(grep '^alert ' "$log" | head -c 600)"
before=$(sums)
menu Down Down Down Down Return             # File > Save
await "file(save,0) ...Failed"
await_start 'alert "Quirabelle" "The lesson "Song" is open read-only, as another copy of the program holds it: it was not saved.'
[ "$(sums)" = "$before" ] || fail "the read-only copy changed the lesson: $(diff <(echo "$before") <(sums) | head -c 600)"
quit_by_close_box
[ "$(sums)" = "$before" ] || fail "the read-only copy's quit changed the lesson: $(diff <(echo "$before") <(sums) | head -c 600)"
[ "$(holder "$song")" = "$first" ] || fail "the lock no longer names the first copy ($(holder "$song"))"

# ---- The first copy killed: its lock is taken over ----
kill -9 "$first"
wait "$first" 2>/dev/null || true
first=""
log="$work/log4"
moved="$work/Moved.lesson"
answers=("$moved")
start "$song"
await "file(open,$song) ...OK"
[ -z "$(asked)" ] || fail "the killed copy's lock was asked about: $(asked)"
[ "$(holder "$song")" = "$pid" ] || fail "the lock of the killed copy was not taken over ($(holder "$song"), not $pid)"
steady writable
apart=$(pixels_apart writable read_only)
[ "$apart" -le 50 ] || fail "the read-only copy drew the lesson unlike the writable one ($apart pixels apart)"
menu Down Down Down Down Down Return        # File > Save As...
await "file(saveas,0) ...OK"
await_saves_written
[ "$(holder "$moved")" = "$pid" ] || fail "Save As did not take the new folder's lock ($(holder "$moved"))"
[ ! -e "$song/$lock" ] || fail "Save As left the old folder's lock"
# The guitar's textures, read from the program's resources at the open, join the lesson's folder
# at its save, as they did when the open copied them.
for texture in kd_stringed_acoustic.jpg kd_instr_fretboard_mahogany.jpg; do
  [ "$(xq "$moved/index.xml" "string(/project/mediaentry[@media='image'][@path='Image/$texture']/@path)")" = "Image/$texture" ] ||
    fail "the saved lesson's index lists no entry of the texture $texture"
  identify "$moved/Image/$texture" >/dev/null 2>&1 || fail "the saved lesson holds no picture Image/$texture"
done
quit_by_close_box
[ ! -e "$moved/$lock" ] || fail "the quit left the lesson's lock"

# ---- A lesson whose name begins with a dash, named at launch, is no option of Qt's ----
dashed="$work/-style=x.lesson"
cp -r "$moved" "$dashed"
log="$work/log5"
answers=()
cd "$work"
start -style=x.lesson
await "file(open,$dashed) ...OK"
[ "$(holder "$dashed")" = "$pid" ] || fail "the lesson named -style=x.lesson was not opened"
quit_by_close_box
echo "the lock kept a second copy asking (cancel, then read-only: nothing written), a killed copy's lock was taken over, Save As moved it; -style=x.lesson opened"
