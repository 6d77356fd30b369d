#!/usr/bin/env bash
# A damaged lesson refused by File > Open under Xvfb, the panels answered by a script
# (QUIRABELLE_PANEL_SCRIPT): the alert names the index and why, and the project open before stays
# the one the commands work on: File > Save saves it, Create > Slide adds a slide to it, the saved
# index (read by xmllint) holds both slides, the view still shows a slide's 3D frame, also after
# Play > Previous Slide, and the refused folder is no recent document. Then a copy of the lesson as
# an archive from someone else may hold it, its MIDI and QuickLook folders links to folders outside
# it, holding files named as a killed save's temporaries and pictures of their own: File > Open
# sweeps nothing there and File > Save writes no picture there, File > Export > MIDI... into the
# linked MIDI folder writes nothing, each saying so in one alert naming the lesson and the links,
# and every file outside stays byte for byte (sha256sum) while the lesson's own index is saved.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/frame_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"

broken="$work/Broken.lesson"
mkdir -p "$broken"
printf '<?xml version="1.0" ?>\n<project language="0">\n<mediaentry media="slide" ' > "$broken/index.xml"
song="$work/Song.lesson"
slides() { xmllint --xpath 'count(/project/mediaentry[@media="slide"])' "$song/index.xml"; }

linked="$work/Linked.lesson"
answers=("$song" "$broken" "$linked" "$linked/MIDI/Verse.mid")
start
menu Down Down Down Down Return             # File > Save: the save panel names the folder
await "file(save,0) ...OK"
await_saves_written
[ "$(slides)" = 1 ] || fail "the new project was not saved with its one slide"
menu Down Down Return                       # File > Open: the damaged lesson
await_start "alert \"Quirabelle\" \"The project index \"$broken/index.xml\" cannot be read: "
await "file(open,0) ...Failed"
menu Down Down Down Down Return             # File > Save of the project still open
await_times "file(save,0) ...OK" 2
await_saves_written
menu Right Right Return                     # Create > Slide
await "create(slide,0) ...OK"
[ "$(slides)" = 2 ] || fail "Create > Slide after the refused open did not add a slide to the open project (index holds $(slides))"
# await_frame runs in this shell, not in a $(...): the work-view switch it may make settles, and
# its count of answers must stay this shell's.
await_frame "$win" >"$work/frame" || fail "after the refused open the view does not show a slide's 3D frame: $(<"$work/frame")"
frame=$(<"$work/frame")
xdotool key ctrl+Left                       # Play > Previous Slide: back to the first slide
await "playback(goto_slide_prev,0.0) ...OK"
await_frame "$win" >"$work/frame" || fail "Play > Previous Slide after the refused open emptied the view: $(<"$work/frame")"
frame=$(<"$work/frame")

# ---- A lesson whose folders lead out of it ----
settle
cp -r "$song" "$linked"
rm -rf "${linked:?}/MIDI" "${linked:?}/QuickLook"
theirs="$work/theirs"
mkdir -p "$theirs/MIDI" "$theirs/QuickLook"
printf 'MThd' >"$theirs/MIDI/Take.~write.mid"
echo "their notes" >"$theirs/MIDI/notes.~write.txt"
convert -size 32x24 xc:green "PNG24:$theirs/QuickLook/Preview.png"
cp "$theirs/QuickLook/Preview.png" "$theirs/QuickLook/Thumbnail.png"
cp "$theirs/QuickLook/Preview.png" "$theirs/QuickLook/Preview.~write.png"
ln -s "$theirs/MIDI" "$linked/MIDI"
ln -s "$theirs/QuickLook" "$linked/QuickLook"
sums() { (cd "$theirs" && find . | sort && find . -type f -exec sha256sum {} + | sort); }
before=$(sums)
bounds_alerts() { grep -c '^alert "Quirabelle" "The lesson "'"$linked"'" reaches outside its folder through ' "$log" || true; }
linked_alert() {
  printf 'alert "Quirabelle" "The lesson "%s" reaches outside its folder through %s: nothing was written, renamed or removed through %s."' \
    "$linked" "$1" "$2"
}
alerts_before=$(grep -c '^alert ' "$log" || true)
menu Down Down Return                       # File > Open: the linked lesson
await "file(open,0) ...OK"
await_start "$(linked_alert '"MIDI" (a link) and "QuickLook" (a link)' them)"
[ "$(sums)" = "$before" ] || fail "opening the linked lesson changed files outside it: $(diff <(echo "$before") <(sums) | head -c 600)"
index_before=$(stat -c %Y.%i "$linked/index.xml")
save_by_menu                                # File > Save
await_start "$(linked_alert '"QuickLook" (a link)' it)"
[ "$(stat -c %Y.%i "$linked/index.xml")" != "$index_before" ] || fail "File > Save did not write the linked lesson's own index"
[ "$(xq "$linked/index.xml" 'count(/project/mediaentry[@media="slide"])')" = 2 ] || fail "the linked lesson's saved index lost its slides"
menu Down Down Down Down Down Down Down Down Right Down Return  # File > Export > MIDI... into the linked MIDI folder
await "file(export,midi) ...Failed"
[ "$(bounds_alerts)" = 3 ] || fail "the open, the save and the export said $(bounds_alerts) times that the lesson leads out of its folder, not once each"
[ "$(grep -c '^alert ' "$log")" = $((alerts_before + 3)) ] ||
  fail "the open, the save and the export of the linked lesson raised other alerts: $(grep '^alert ' "$log" | tail -n +$((alerts_before + 1)))"
[ "$(sums)" = "$before" ] || fail "the save or the export changed files outside the linked lesson: $(diff <(echo "$before") <(sums) | head -c 600)"
shot linked
quit_by_close_box
settings="$XDG_CONFIG_HOME/Quirabelle/Quirabelle.ini"
! grep -qF "Broken.lesson" "$settings" 2>/dev/null || fail "the refused folder became a recent document: $(grep -F Recent "$settings")"
echo "the refused lesson left the open project working: saved, a slide added ($(slides) slides), $frame;" \
  "the linked lesson's open, save and export changed nothing outside it, each said so once"
