#!/usr/bin/env bash
# Undo, then Save, in the real program under Xvfb: Create > Section adds an intro to the slide,
# File > Save writes it, Edit > Undo takes it out again and the next File > Save writes the slide
# without it. The slide file is read with xmllint. Then a lesson of four slides with an imported
# score (a Guitar Pro tablature our generator writes, tests/generic/data/guitarpro/gen.py) and
# cells of its own, saved, undone six steps and redone six: saved again, its files are those saved
# before the undos, the XML ones compared as trees parsed by xml.etree (undo_redo_check.py). The
# score joins by File > Add File as one step of the history, "Undo Add File": after its undo and a
# save every file of the lesson is byte for byte (cmp) as before it, after its redo as after it,
# but for the pictures (.xim, QuickLook), drawn when they show, and the index's record of the window
# (its views and work box) and of the entry open for editing (the score after the add, the slide
# again once the view moved).
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"
check="$(cd "$(dirname "$0")" && pwd)/undo_redo_check.py"

mkdir -p "$work/media"
tab="$work/media/Tab.gp4"
/usr/bin/python3 "$(dirname "$0")/../generic/data/guitarpro/gen.py" scale.gp4 "$tab" || fail "the generator wrote no tablature"
# The slide set up first: a score added to a slide not set up would wait in the set-up panel.
start_set_up_lesson "$tab"
slide=$(slide_file "$song" 1)
sections() { xq "$slide" 'count(/slide/*[self::intro or self::verse or self::pre-chorus or self::chorus or self::bridge or self::solo or self::outro])'; }
intros() { xq "$slide" 'count(/slide/intro)'; }
before=$(sections)
[ "$(intros)" = 0 ] || fail "the new project's slide already holds an intro"

menu Right Right Down Return                # Create > Section (an intro)
await "create(section,intro) ...OK"
save_by_menu
[ "$(intros)" = 1 ] || fail "the saved slide does not hold the new intro ($(sections) sections)"
[ "$(sections)" = $((before + 1)) ] || fail "the saved slide holds $(sections) sections, not $((before + 1))"

menu Right Return                           # Edit > Undo (moving Right highlights its first item)
settle                                      # the undo logs no line of its own
save_by_menu
[ "$(intros)" = 0 ] || fail "after Undo and Save the slide file still holds the undone intro ($(sections) sections)"
[ "$(sections)" = "$before" ] || fail "after Undo and Save the slide holds $(sections) sections, not $before"
echo "the saved slide followed Create > Section ($((before + 1)) sections) and Undo ($before)"

# The lesson of four slides: the score added to the first, then three slides, a text cell and a 2D
# guitar on the last.
# snapshot NAME: File > Save, then the lesson's files as $work/NAME, but for its pictures and what
# the index keeps of the view.
snapshot() {
  save_by_menu
  rm -rf "${work:?}/$1"
  cp -r "$song" "$work/$1"
  find "$work/$1" -name '*.xim' -delete
  rm -rf "${work:?}/$1/QuickLook"
  sed -i 's/ viewstates="[^"]*"//; s/ workfloatingbox="[^"]*"//; s/ targetmediaentryref="[^"]*"//; s/ targetforio="[^"]*"//' "$work/$1/index.xml"
}
# same_files A B: every file of snapshot A is in B with the same bytes (cmp), and B holds no other.
same_files() {
  local f
  (cd "$work/$1" && find . -type f | sort) >"$work/files.$1"
  (cd "$work/$2" && find . -type f | sort) >"$work/files.$2"
  cmp -s "$work/files.$1" "$work/files.$2" || { diff "$work/files.$1" "$work/files.$2"; return 1; }
  while read -r f; do
    cmp "$work/$1/$f" "$work/$2/$f" || { diff "$work/$1/$f" "$work/$2/$f" | head -c 800; return 1; }
  done <"$work/files.$1"
}
# edit_step KEYS WORDS: Edit, then the keys, once the Edit menu named the step WORDS.
edit_step() {
  local entry=$1 keys
  [ "$1" = Undo ] && keys=(Return) || keys=(Down Return)
  menu Right "${keys[@]}"
  settle
  grep '^menubar "Edit"' "$log" | tail -n 1 | grep -qF "$entry $2" ||
    fail "Edit's entry did not read $entry $2: $(grep '^menubar "Edit"' "$log" | tail -n 1)"
}
snapshot before_add
menu Down Down Down Down Down Down Return   # File > Add File...
await "file(add,file) ...OK"
snapshot with_add
same_files before_add with_add >/dev/null && fail "File > Add File changed no file of the lesson"
edit_step Undo "Add File"
snapshot add_undone
same_files before_add add_undone || fail "after Edit > Undo of Add File and a save the lesson's files are not as before it"
edit_step Redo "Add File"
snapshot add_redone
same_files with_add add_redone || fail "after Edit > Redo of Add File and a save the lesson's files are not as after it"
echo "Add File was one step: its undo and redo gave the lesson's files back byte for byte"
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
for n in 1 2 3; do
  menu Right Right Return                   # Create > Slide
  await_times "create(slide,0) ...OK" "$n"
done
menu Right Right Down Down Down Down Down Down Down Down Right Down Return  # Create > Cell > Text
await "create(moviecell,text) ...OK"
menu Right Right Down Down Down Down Down Down Down Down Right Down Down Down Down Down Down Down Down Down Down Down Down Down Return  # Create > Cell > 2D Guitar
await "create(moviecell,2d_gtr) ...OK"
[ "$(xq "$song/index.xml" "count(/project/mediaentry[@media='slide'])")" = 4 ] || fail "the lesson does not hold four slides"
save_by_menu
cp -r "$song" "$work/Saved.lesson"
for _ in 1 2 3 4 5 6; do
  xdotool key --window "$win" ctrl+z        # Edit > Undo by its key
  settle
done
# The Edit menu lists the items as the program validates them: opened for the first redo, it
# names a step the undos left to redo.
edits=$(grep -c '^menubar "Edit"' "$log" || true)
for _ in 1 2 3 4 5 6; do
  menu Right Down Return                    # Edit > Redo
  settle
done
redo=$(grep '^menubar "Edit"' "$log" | sed -n "$((edits + 1))p")
case "$redo" in *"Can't Redo"* | "") fail "after six undos the Edit menu offers nothing to redo: $redo" ;; esac
save_by_menu
alike=$(/usr/bin/python3 "$check" "$work/Saved.lesson" "$song") || fail "after six undos and six redos the saved lesson differs: $alike"
quit_by_close_box
echo "six undos and six redos of a four-slide lesson with a score saved it as before: $alike"
