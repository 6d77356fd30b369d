#!/usr/bin/env bash
# A damaged lesson refused by File > Open under Xvfb, the panels answered by a script
# (QUIRABELLE_PANEL_SCRIPT): the alert names the index and why, and the project open before stays
# the one the commands work on: File > Save saves it, Create > Slide adds a slide to it, the saved
# index (read by xmllint) holds both slides, the view still shows a slide's 3D frame, also after
# Play > Previous Slide, and the refused folder is no recent document.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/frame_lib.sh"

broken="$work/Broken.lesson"
mkdir -p "$broken"
printf '<?xml version="1.0" ?>\n<project language="0">\n<mediaentry media="slide" ' > "$broken/index.xml"
song="$work/Song.lesson"
slides() { xmllint --xpath 'count(/project/mediaentry[@media="slide"])' "$song/index.xml"; }

answers=("$song" "$broken")
start
menu Down Down Down Down Return             # File > Save: the save panel names the folder
await "file(save,0) ...OK"
[ "$(slides)" = 1 ] || fail "the new project was not saved with its one slide"
menu Down Down Return                       # File > Open: the damaged lesson
await_start "alert \"Quirabelle\" \"The project index \"$broken/index.xml\" cannot be read: "
await "file(open,0) ...Failed"
menu Down Down Down Down Return             # File > Save of the project still open
await_times "file(save,0) ...OK" 2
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
quit_by_close_box
settings="$XDG_CONFIG_HOME/Quirabelle/Quirabelle.ini"
! grep -qF "Broken.lesson" "$settings" 2>/dev/null || fail "the refused folder became a recent document: $(grep -F Recent "$settings")"
echo "the refused lesson left the open project working: saved, a slide added ($(slides) slides), $frame"
