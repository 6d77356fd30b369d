#!/usr/bin/env bash
# Undo, then Save, in the real program under Xvfb, on a copy of the lesson of one slide set up on a
# sound that undo_lessons_fixture.sh saved (Song.lesson), opened by the program: View > Zoom In on the
# 3D frame and two notches of the wheel over it, which pan its camera, are one step each, "Undo Zoom
# In" and "Undo Pan". After each undo and a save every file of the lesson is byte for byte (cmp) as
# before it, after its redo as after it, but for the pictures (.xim, QuickLook), drawn when they show,
# and the index's record of the window and of the entry open for editing. The lesson is opened again,
# so that its camera's poles are the ones the file gives back (read in single precision) and the
# undo must write the text it found.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
dropper=$3
lessons=$4
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"
. "$(dirname "$0")/slides_lib.sh"
. "$(dirname "$0")/undo_lib.sh"

start_fixture_lesson Song.lesson
# View > Zoom In on the 3D frame moves the slide's camera, which its scene saves: one step,
# "Undo Zoom In", whose undo and redo give the files back byte for byte; the scene holds the
# zoomed eye as its camera's pose at the start too (its "Pos X" pole), or the lesson would open
# again on the eye before the zoom.
show_3d_frame
snapshot before_zoom
view_entry 6                                # View > Zoom In
await "zoom(zoomin,0) ...OK"
steady zoomed                               # the eye's animated way there ends
snapshot with_zoom
same_files before_zoom with_zoom >/dev/null && fail "View > Zoom In on the 3D frame changed no file of the lesson"
scene=$(scene_file "$work/with_zoom" 1)
eye_x=$(xq "$scene" "string(/geometry/camera/@pos)" | cut -d, -f1)
start_x=$(xq "$scene" "string(/geometry/camera/channel[@name='Pos X']/pole[@time_t='0.000000']/@value)")
awk -v a="$eye_x" -v b="$start_x" 'BEGIN { d = a - b; exit !(b != "" && d < 1e-4 && d > -1e-4) }' ||
  fail "the zoomed scene's camera stands at x $eye_x, its pose at the start at x '$start_x'"
edit_step Undo "Zoom In"
snapshot zoom_undone
same_files before_zoom zoom_undone || fail "after Edit > Undo of Zoom In and a save the lesson's files are not as before it"
edit_step Redo "Zoom In"
snapshot zoom_redone
same_files with_zoom zoom_redone || fail "after Edit > Redo of Zoom In and a save the lesson's files are not as after it"
echo "Zoom In on the 3D frame was one step: the camera's eye at x $eye_x, its pose at the start with it"
# Two notches of the wheel over the 3D frame pan the slide's camera: one turn, one step, "Undo Pan".
read -r fx fy fw fh <<<"$(box_place 3)"
snapshot before_pan
xdotool mousemove --window "$win" $((fx + fw / 2)) $((fy + fh / 2)) click --repeat 2 --delay 40 5
steady panned
cmp -s "$work/zoomed.ppm" "$work/panned.ppm" && fail "the wheel over the 3D frame moved nothing of it"
snapshot with_pan
same_files before_pan with_pan >/dev/null && fail "the wheel over the 3D frame changed no file of the lesson"
edit_step Undo "Pan"
snapshot pan_undone
same_files before_pan pan_undone || fail "after Edit > Undo of the wheel's pan and a save the lesson's files are not as before it"
edit_step Redo "Pan"
snapshot pan_redone
same_files with_pan pan_redone || fail "after Edit > Redo of the wheel's pan and a save the lesson's files are not as after it"
echo "the wheel's pan of the 3D frame was one step: its undo and redo gave the lesson's files back byte for byte"
quit_by_close_box
