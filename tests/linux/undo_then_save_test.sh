#!/usr/bin/env bash
# Undo, then Save, in the real program under Xvfb: Create > Section adds an intro to the slide,
# File > Save writes it, Edit > Undo takes it out again and the next File > Save writes the slide
# without it. The slide file is read with xmllint. Then a lesson of four slides with an imported
# score (a Guitar Pro tablature our generator writes, tests/generic/data/guitarpro/gen.py) and
# cells of its own, saved, undone six steps and redone six: saved again, its files are those saved
# before the undos, the XML ones compared as trees parsed by xml.etree (undo_redo_check.py).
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
menu Down Down Down Down Down Down Return   # File > Add File...
await "file(add,file) ...OK"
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
case "$redo" in *"Redo ,"* | "") fail "after six undos the Edit menu offers nothing to redo: $redo" ;; esac
save_by_menu
alike=$(/usr/bin/python3 "$check" "$work/Saved.lesson" "$song") || fail "after six undos and six redos the saved lesson differs: $alike"
quit_by_close_box
echo "six undos and six redos of a four-slide lesson with a score saved it as before: $alike"
