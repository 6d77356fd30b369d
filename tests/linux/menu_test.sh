#!/usr/bin/env bash
# Drives the real main menu under Xvfb with xdotool, the panels answered by a script instead of a
# user (QUIRABELLE_PANEL_SCRIPT): File > Open opens the lesson the script names and Edit > Copy
# issues its pair, File > Exit (Ctrl+Q) of the lesson just opened, with nothing unsaved, quits at
# once with status 0 without asking "Are you sure you want to exit?" (the question is for unsaved
# changes, as the file command's unit tests check); the close box runs the exit without its
# question and quits with status 0, and a lesson named on the command line is opened by the file
# command. With unsaved changes the exit's save question takes Save, Don't Save and Cancel, each
# as the teacher means it (below).
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
fixture=$3
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"

answers=("$lesson")
start
menu Down Down Return                       # File > Open...
await 'panel open "Open Project" [LESSON Project File (*.lesson)] -> '"$lesson"
await "file(open,0) ...OK"
menu Right Down Down Down Return             # Edit > Copy (moving Right highlights its first item)
await_start "copy() "
# File > Exit with nothing unsaved: the window may be gone before xdotool sends the key's release,
# which it reports as an X error; the program's end and its log are what is checked.
xdotool key --window "$win" ctrl+q 2>/dev/null || true
quitting=$pid
pid=""
wait_until "File > Exit of a lesson with nothing unsaved to quit" program_ended "$quitting"
status=0
wait "$quitting" || status=$?
[ "$status" = 0 ] || fail "File > Exit quit with status $status"
grep -qxF "file(exit,0) ...OK" "$log" || fail "Ctrl+Q did not go through the exit"
grep -q 'question "Exit"' "$log" && fail "File > Exit with nothing unsaved asked \"Are you sure you want to exit?\""
# The keys' release went to no window: the server would go on repeating Ctrl+Q into the next one.
xdotool keyup ctrl+q 2>/dev/null || true

# Leaving with unsaved changes (a text cell made, Create > Cell > Text): after "Are you sure you
# want to exit?" the save question offers Save, Don't Save and Cancel. Cancel keeps the program
# and the change; Don't Save quits writing nothing (every file of the lesson's folder, SHA-256, as
# before); opened again and changed, Save quits with the change in the saved slide file (xmllint).
# The lock file is the running copy's, not the lesson's: it goes with the program.
sums() { (cd "$song" && find . -type f ! -name '.~lock.lesson#' -print0 | sort -z | xargs -0 sha256sum); }
cells() { xq "$(slide_file "$song" 1)" 'count(/slide/moviecanvas/moviecell)'; }
new_text_cell() {
  show_3d_frame
  menu Right Right Down Down Down Down Down Down Down Down Right Down Return   # Create > Cell > Text
  await_times "create(moviecell,text) ...OK" "$1"
  settle
}
# exit_asking ANSWER: Ctrl+Q, the script answering Yes, then ANSWER to the save question, which
# names the changed document and offers its three buttons.
save_questions() {
  [ "$(grep -ac "^question \"Document Changed\" \"Do you want to save the changes you made in the document \".*\"?\" \[Save, Don't Save, Cancel\] -> $2\$" "$log" || true)" -ge "$1" ]
}
exit_asking() {
  local asked
  asked=$(grep -ac "^question \"Document Changed\" .* -> $1\$" "$log" || true)
  xdotool key --window "$win" ctrl+q 2>/dev/null || true
  wait_until "the save question answered $1" save_questions $((asked + 1)) "$1"
}
quit_asked() {
  local quitting=$pid
  pid=""
  wait_until "the exit answered $1 to quit" program_ended "$quitting"
  status=0
  wait "$quitting" || status=$?
  [ "$status" = 0 ] || fail "the exit answered $1 quit with status $status"
  xdotool keyup ctrl+q 2>/dev/null || true
}
start_saved_lesson yes cancel yes "don't save"
# The frame after a save draws and writes the slide's picture again (the page as laid out then):
# the sums are taken once it has.
settle
saved_cells=$(cells)
saved_sums=$(sums)
new_text_cell 1
exit_asking cancel
await "file(exit,0) ...Canceled"
box_shown 3 || fail "the program did not stay after the save question's Cancel"
[ "$(sums)" = "$saved_sums" ] || fail "the exit answered Cancel changed the lesson's folder"
exit_asking "don't save"
quit_asked "Don't Save"
[ "$(sums)" = "$saved_sums" ] || fail "the exit answered Don't Save changed the lesson's folder: $(diff <(echo "$saved_sums") <(sums) | tr '\n' ' ')"
answers=(yes save)
start "$song"
await "file(open,$song) ...OK"
new_text_cell 1
exit_asking save
quit_asked Save
[ "$(cells)" = $((saved_cells + 1)) ] || fail "the exit answered Save left $(cells) cells in the slide file, not $((saved_cells + 1))"

answers=()
start "$lesson"
await "file(open,$lesson) ...OK"
quit_by_close_box
[ "$(grep -c 'question "Exit"' "$log" || true)" = 0 ] || fail "the close box asked the exit question"
echo "File > Open, Edit > Copy, File > Exit without a question, its save question answered Cancel, Don't Save and Save, the close box and the command line all behaved"
