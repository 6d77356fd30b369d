#!/usr/bin/env bash
# A lesson on a file system mounted read-only (a bind mount of its folder, remounted read-only in a
# mount namespace of the program's own, unshare(1)), under Xvfb, the panels answered by a script
# (QUIRABELLE_PANEL_SCRIPT): the open says once that the lesson opens read-only and why, takes no
# lock file, and File > Save fails with an alert that names the read-only file system; no file of
# the lesson changes (sha256sum). Before, the lesson opened writable without a lock, with a log line
# only. The open raises that one alert and no other, and draws as the same lesson opened writable
# (that open writing no file either): the guitar's textures were copied into the lesson as it
# opened, which the read-only one refused with an alert for each part, the neck drawn white.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$(realpath "$1")
closer=$(realpath "$2")
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"

lock=".~lock.lesson#"
sums() { (cd "$song" && find . | sort && find . -type f -exec sha256sum {} + | sort); }

# pixels_apart A B: how many pixels of two shots differ by more than a little (ImageMagick).
pixels_apart() { compare -metric AE -fuzz 5% "$work/$1.ppm" "$work/$2.ppm" null: 2>&1 || true; }

start_saved_lesson
quit_by_close_box
before=$(sums)

# The lesson opened writable first: what the read-only open must draw. Opening it writes nothing.
log="$work/log1"
answers=()
start "$song"
await "file(open,$song) ...OK"
steady writable
quit_by_close_box
[ "$(sums)" = "$before" ] || fail "the writable open wrote into the lesson: $(diff <(echo "$before") <(sums) | head -c 600)"

# The program in a mount namespace where the lesson's folder is read-only; unshare and the shell
# exec it, so that its process is the one started.
unshare -m true 2>/dev/null || { echo "SKIP: no mount namespace of the script's own"; exit 0; }
writable_app=$app
app="$work/read_only_app"
cat >"$app" <<SH
#!/bin/sh
exec unshare -m sh -c 'mount --bind "\$0" "\$0" && mount -o remount,bind,ro "\$0" && exec "\$@"' "$song" "$writable_app" "\$@"
SH
chmod +x "$app"

log="$work/log2"
answers=("don't save")
start "$song"
await "file(open,$song) ...OK"
await_start "alert \"Quirabelle\" \"The lesson \"Song.lesson\" opens read-only, as the file system is read-only. Nothing of it will be written; File > Save As saves it elsewhere."
[ ! -e "$song/$lock" ] || fail "the read-only lesson holds a lock file"
[ "$(grep -c '^alert "Quirabelle" "The lesson "Song.lesson" opens read-only' "$log" || true)" = 1 ] ||
  fail "the open said more than once that the lesson opens read-only"
steady read_only
[ "$(grep -c '^alert ' "$log" || true)" = 1 ] ||
  fail "the read-only open raised other alerts than its one: $(grep '^alert ' "$log" | tail -n +2 | head -c 600)"
apart=$(pixels_apart writable read_only)
[ "$apart" -le 50 ] || fail "the read-only lesson draws unlike the same lesson opened writable ($apart pixels apart)"
menu Right Right Return                     # Create > Slide
await "create(slide,0) ...OK"
# The guitar's wood, held in memory for the save to write, is no missing media to remove.
! grep -q '^question ' "$log" || fail "the read-only lesson asked: $(grep -A1 '^question ' "$log" | head -c 600)"
settle
menu Down Down Down Down Return             # File > Save
await_start "alert \"Quirabelle\" \"The lesson \"Song\" is open read-only, as the file system is read-only: it was not saved."
shot saved
[ "$(sums)" = "$before" ] || fail "a file of the read-only lesson changed: $(diff <(echo "$before") <(sums) | head -c 600)"
quit_by_close_box
echo "the read-only lesson said so once, took no lock, and its save was refused naming the file system; no file changed"
