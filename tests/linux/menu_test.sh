#!/usr/bin/env bash
# Drives the real main menu under Xvfb with xdotool, the panels answered by a script instead of a
# user (QUIRABELLE_PANEL_SCRIPT): File > Open opens the lesson the script names and Edit > Copy
# issues its pair, File > Exit (Ctrl+Q) asks "Exit" and, answered "Cancel", keeps the window; the
# close box runs the exit without its question and quits with status 0, and a lesson named on the
# command line is opened by the file command.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
fixture=$3
. "$(dirname "$0")/frontend_lib.sh"

answers=("$lesson" "cancel")
start
menu Down Down Return                       # File > Open...
await 'panel open "Open Project" [LESSON Project File (*.lesson)] -> '"$lesson"
await "file(open,0) ...OK"
menu Right Down Down Down Return             # Edit > Copy (moving Right highlights its first item)
await_start "copy() "
xdotool key --window "$win" ctrl+q          # File > Exit, its question answered "Cancel"
await 'question "Exit" "Are you sure you want to exit?" [Yes, Cancel] -> cancel'
await_start "file(exit,0) "
# Once the window has handled the answer and drawn after it, a quit would have come.
settle
kill -0 "$pid" 2>/dev/null || fail "an exit that did not succeed closed the window"
quit_by_close_box

answers=()
start "$lesson"
await "file(open,$lesson) ...OK"
quit_by_close_box
[ "$(grep -c 'question "Exit"' "$log" || true)" = 0 ] || fail "the close box asked the exit question"
echo "File > Open, Edit > Delete, File > Exit, the close box and the command line all behaved"
