#!/usr/bin/env bash
# The Notation menu in the real program under Xvfb: a lesson whose score is one staff group of one
# treble staff (written by the program's own writer, in place of the new project's own), is
# opened from the command line; Notation > "Staff Group" and Notation > Staff > "Treble Staff" add
# a Keyboard group and a treble staff (the saved score, read with xmllint, holds them), a
# screenshot of the page shows more staff lines than before, the grouped staves joined by a narrow
# brace on their left and their clefs in view; Edit > Undo twice and File > Save write the score
# and the slide back byte for byte as they were saved once the lesson was open (the lesson's bytes).
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
lessonmaker=$3
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/frame_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"

lesson=$("$lessonmaker" "$work") || fail "the lesson could not be written"
score="$lesson/Notation/Notation00.xno"
slide="$lesson/Slide/Slide00.xli"
cp "$score" "$work/score.before"
cp "$slide" "$work/slide.before"
staves() { xq "$score" 'count(/notation/staff)'; }
groups() { xq "$score" 'count(/notation/staffgroup)'; }
staves_before=$(staves)
groups_before=$(groups)
answers=()
start "$lesson"
await "file(open,$lesson) ...OK"
await_frame "$win" >/dev/null || fail "the lesson's view does not show its 3D frame"
settle
xwd -silent -id "$win" | convert xwd:- -depth 8 ppm:"$work/before.ppm"
# Saved as opened, the files are the lesson's: neither opening nor looking at the page changes them.
save_by_menu
cp "$score" "$work/score.opened"
cp "$slide" "$work/slide.opened"
cmp -s "$score" "$work/score.before" ||
  fail "the score saved as opened differs from the lesson's: $(diff "$work/score.before" "$score" | head -5)"
cmp -s "$slide" "$work/slide.before" || fail "the slide saved as opened differs from the lesson's"

menu Right Right Right Down Down Down Return          # Notation > Staff Group
await "notation(staffgroup,0) ...OK"
menu Right Right Right Down Down Down Down Right Return  # Notation > Staff > Treble Staff
await "notation(staff,treble) ...OK"
save_by_menu
[ "$(groups)" = $((groups_before + 1)) ] || fail "the saved score holds $(groups) staff groups, not $((groups_before + 1))"
# The Keyboard group brings its treble and bass staves; the treble staff is one more.
[ "$(staves)" = $((staves_before + 3)) ] || fail "the saved score holds $(staves) staves, not $((staves_before + 3))"
[ "$(xq "$score" "string(/notation/staffgroup[$((groups_before + 1))]/@instrument)")" = 0 ] ||
  fail "the new staff group is no Keyboard group"
settle
xwd -silent -id "$win" | convert xwd:- -depth 8 ppm:"$work/after.ppm"
[ -n "${QV_KEEP_SHOT:-}" ] && convert "$work/after.ppm" "$QV_KEEP_SHOT-staves.png"
reading=$(python3 "$(dirname "$0")/notation_staves_check.py" "$work/before.ppm" "$work/after.ppm") || fail "$reading"

menu Right Return                                     # Edit > Undo
settle                                                # the undo logs no line of its own
menu Right Return                                     # Edit > Undo
settle
save_by_menu
cmp -s "$score" "$work/score.opened" ||
  fail "after two undos the saved score differs from the one saved as opened: $(diff "$work/score.opened" "$score" | head -5)"
cmp -s "$slide" "$work/slide.opened" ||
  fail "after two undos the saved slide differs from the one saved as opened: $(diff "$work/slide.opened" "$slide" | head -5)"
quit_by_close_box
echo "Staff Group and Treble Staff added ($reading), and undone to the lesson's bytes"
