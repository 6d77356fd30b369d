#!/usr/bin/env bash
# Drives the real main menu under Xvfb with xdotool, the panels answered by a script instead of a
# user (QUIRABELLE_PANEL_SCRIPT): File > Open opens the lesson the script names and Edit > Copy
# issues its pair, File > Exit (Ctrl+Q) of the lesson just opened, with nothing unsaved, quits at
# once with status 0 without asking "Are you sure you want to exit?" (the question is for unsaved
# changes, as the file command's unit tests check); the close box runs the exit without its
# question and quits with status 0, and a lesson named on the command line is opened by the file
# command.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
fixture=$3
. "$(dirname "$0")/frontend_lib.sh"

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

answers=()
start "$lesson"
await "file(open,$lesson) ...OK"
quit_by_close_box
[ "$(grep -c 'question "Exit"' "$log" || true)" = 0 ] || fail "the close box asked the exit question"
echo "File > Open, Edit > Copy, File > Exit without a question, the close box and the command line all behaved"
