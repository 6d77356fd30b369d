#!/usr/bin/env bash
# File > Export > Image starts where the lesson lies, then where the last export went, never in the
# folder of the last import, and leaves nothing to save, in the running program under Xvfb with a
# home of the test's own. A lesson set up and saved in lessons/, a picture added from imports/
# (File > Add File...) and saved again: the export panel (answered by a script, which logs the
# folder it opens in) starts in lessons/; the picture written to exports/, the next export panel
# starts in exports/. The close box then asks no save question.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"

mkdir -p "$work/lessons" "$work/imports" "$work/exports"
convert -size 32x16 xc:red "$work/imports/Cover.png"
cp "$(dirname "$0")/data/Tone.wav" "$work/lessons/Tone.wav"
song="$work/lessons/Song.lesson"
answers=("$work/lessons/Tone.wav" "$song" "$work/imports/Cover.png" "$work/exports/First.png" "$work/exports/Second.png")
keep_setup_panel=1 start
press_setup_panel 287 100   # the reference media's browse button
await_start 'panel open "Select Reference Movie or Audio" '
choose_in_setup_panel
wait_until "Choose to save the set-up lesson" log_has_times "file(save,0) ...OK" 1
await_saves_written
wait_until "the set-up panel to close after its Choose" box_hidden 9
menu Down Down Down Down Down Down Return   # File > Add File...
await "file(add,file) ...OK"
save_by_menu
# export_image N: File > Export (the eighth row) > Image (its fourth row), the Nth time; prints
# the folder its panel opened in.
export_image() {
  local before
  before=$(grep -c '^panel in ' "$log" || true)
  menu Down Down Down Down Down Down Down Down Right Down Down Down Return
  await_times "file(export,image) ...OK" "$1"
  grep '^panel in ' "$log" | tail -n +$((before + 1)) | head -n 1 | sed 's/^panel in "\([^"]*\)".*$/\1/'
}
first=$(export_image 1)
[ "$first" = "$work/lessons" ] || fail "the first export panel opened in \"$first\", not the lesson's folder $work/lessons"
[ -s "$work/exports/First.png" ] || fail "the first export wrote no picture"
second=$(export_image 2)
[ "$second" = "$work/exports" ] || fail "the second export panel opened in \"$second\", not the last export's folder $work/exports"
quit_by_close_box
grep -q 'question "Document Changed"' "$log" && fail "an export left the lesson changed: the close box offered to save it"
echo "the export panels opened in the lesson's folder, then in the last export's; nothing was left to save"
