#!/usr/bin/env bash
# Slide templates in the real program under Xvfb, the panels answered by a script: a new project's
# first slide ("Title + Guitar") and a slide made by Create > Slide ("Audio + Guitar" after it)
# hold their templates' cells in the saved slide files, and the "movielayout" verb, run from a
# batch script through File > Batch > Run Batch Script..., lays the page out again for the new
# template ("Movie + Keyboard") and its undo gives back the page with the user's own cell. The
# files are read with xmllint.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"

# The kinds of a slide file's page cells in page order (0 Text, 1 Movie or Image, 2 Keyboard
# Notation, 3 Guitar Notation).
kinds() { xq "$1" '/slide/moviecanvas/moviecell/@cell' | grep -o '[0-9][0-9]*' | tr '\n' ' ' | sed 's/ $//'; }

printf 'xcommand( drawmode, movielayout,4 )\n' > "$work/layout.txt"
start_saved_lesson "$work/layout.txt"
first=$(slide_file "$song" 1)
[ "$(kinds "$first")" = "0 0" ] || fail "the new project's slide has the cells [$(kinds "$first")], not a title and a subtitle"
[ "$(xq "$first" 'string(/slide/moviecanvas/moviecell[1]/@text)')" = "Title" ] || fail "the first cell is not the title"
[ "$(xq "$first" 'string(/slide/moviecanvas/moviecell[2]/@text)')" = "Subtitle" ] || fail "the second cell is not the subtitle"

menu Right Right Return                     # Create > Slide, which saves the project
await "create(slide,0) ...OK"
second=$(slide_file "$song" 2)
[ "$(kinds "$second")" = "3 0" ] || fail "the slide made by Create > Slide has the cells [$(kinds "$second")], not a guitar notation and a text"

# A text cell of the user's own (Create > Cell > Text), which the new layout replaces and its undo
# brings back.
show_3d_frame
menu Right Right Down Down Down Down Down Down Down Down Right Down Return
await "create(moviecell,text) ...OK"
menu Down Down Down Down Down Down Down Down Down Right Return   # File > Batch > Run Batch Script...
await "batch(open,0) ...OK"
save_by_menu
[ "$(kinds "$second")" = "1 2 0" ] || fail "after movielayout 4 the slide has the cells [$(kinds "$second")], not a movie, a keyboard notation and a text"
[ "$(kinds "$first")" = "0 0" ] || fail "movielayout changed the first slide too"
menu Right Return                           # Edit > Undo
settle
save_by_menu
[ "$(kinds "$second")" = "3 0 0" ] || fail "after undoing the layout the slide has the cells [$(kinds "$second")], not its own three"
quit_by_close_box
echo "the new project's title slide, the new audio slide and the re-laid movie slide held their templates' cells, and the undone layout gave the page back"
