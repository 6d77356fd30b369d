#!/usr/bin/env bash
# The texts the core writes for a keyboard with a command key, as shown on this desktop, under Xvfb,
# the panels answered by a script (QUIRABELLE_PANEL_SCRIPT): File > New Project asks "New Slideshow
# Project (Ctrl+N)", the "Forward to End" tooltip names Ctrl+R; and File > Save As, which copies the
# lesson's folder, writes no trace of the copy on standard output (it goes to the system log).
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"

answers=("cancel" "$work/Song.lesson" "$work/Copy.lesson")
start
menu Down Return                            # File > New Project, its question answered "Cancel"
await 'question "New Slideshow Project (Ctrl+N)" "Are you sure you want to create a new slideshow project?" [Yes, Cancel] -> cancel'
# "Forward to End" lies over the Transport's go-to-end button, found in a screenshot. Qt asks for
# a tooltip once the pointer rests.
eval "$(xdotool getwindowgeometry --shell "$win")"
xwd -silent -id "$win" | convert xwd:- -depth 8 "ppm:$work/view.ppm"
eval "$(python3 "$(dirname "$0")/transport_check.py" "$work/view.ppm" 17 12)"
xdotool mousemove --window "$win" "$end_x" $((HEIGHT - 17))
settle
xdotool mousemove --window "$win" "$end_x" $((HEIGHT - 16))
await "$(printf 'tooltip "Forward to End \t\tCtrl+R"')"
menu Down Down Down Down Return             # File > Save
await "file(save,0) ...OK"
await_saves_written
menu Down Down Down Down Down Return        # File > Save As: the folder is copied
await "file(saveas,0) ...OK"
await_saves_written
[ -f "$work/Copy.lesson/index.xml" ] || fail "Save As wrote no copy of the lesson"
quit_by_close_box
! grep -q $'\u2318' "$log" || fail "a text with the command sign was shown: $(grep $'\u2318' "$log")"
! grep -qE "CopyFolder|wfsPath_|^(copy|cut|paste) method$|No image to extract|simplex iteration" "$log" || fail "a trace went to standard output: $(grep -E "CopyFolder|wfsPath_|^(copy|cut|paste) method$|No image to extract|simplex iteration" "$log")"
echo "the question and the tooltip showed Ctrl+N and Ctrl+R, and the folder copy kept off standard output"
