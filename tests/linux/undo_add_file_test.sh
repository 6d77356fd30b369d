#!/usr/bin/env bash
# Undo, then Save, in the real program under Xvfb, on a copy of the lesson of one slide set up on a
# sound that undo_lessons_fixture.sh saved: Create > Section adds an intro to the slide, File > Save
# writes it, Edit > Undo takes it out again and the next File > Save writes the slide without it.
# The slide file is read with xmllint. A score (a Guitar Pro tablature our generator writes,
# tests/generic/data/guitarpro/gen.py) joins by File > Add File as one step of the history, "Undo
# Add File": after its undo and a save every file of the lesson is byte for byte (cmp) as before it,
# after its redo as after it, but for the pictures (.xim, QuickLook), drawn when they show, and the
# index's record of the window (its views and work box) and of the entry open for editing (the
# score after the add, the slide again once the view moved). Then three slides and cells of its own
# make a lesson of four slides, saved, undone six steps and redone six: saved again, its files are
# those saved before the undos, the XML ones compared as trees parsed by xml.etree
# (undo_redo_check.py).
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
check="$(cd "$(dirname "$0")" && pwd)/undo_redo_check.py"

tab="$work/media/Tab.gp4"
start_fixture_lesson Song.lesson "$tab"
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
show_3d_frame                               # where Create places the cells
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
echo "six undos and six redos of a four-slide lesson with a score saved it as before: $alike"

quit_by_close_box
