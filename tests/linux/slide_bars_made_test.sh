#!/usr/bin/env bash
# A bar made goes to the slide shown and to its files alone, in the running program under Xvfb, on
# the lesson of two slides slide_bars_lib.sh makes (a score of 16 bars of 3/8, a song of 24 bars of
# 4/4):
#   - Create > Bar after each way of showing another slide (its card, Play > Previous and Next
#     Slide, a card with the Timeline shown; up and down the lesson; in the session that made the
#     lesson and after File > Open of it): the counter of the slide shown counts one bar more, File
#     > Save changes that slide's files alone, and after Edit > Undo the lesson saves byte for byte
#     as before the bar (once the bar went to the slide last made or opened on, and its undo left
#     that slide's file changed), after Edit > Redo byte for byte as after it (each named in the
#     teacher's words, "Undo New Bar"); Create > Section, Vox Line and Cell > Text alike, and on the
#     lesson opened again Cell > Key Table, Pointer and 2D Guitar. The pictures of the cards and the
#     lesson (.xim, QuickLook) are left out of the compare: they are drawn when they show.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
dropper=$3
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/slides_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"
. "$(dirname "$0")/slide_bars_lib.sh"
# ---- Create > Bar on the slide shown, after each way of showing it ----
# snapshot NAME (lesson_lib.sh): File > Save, then the lesson's files as $work/NAME, but for the
# pictures and what the index keeps of the view and the selection (the Keyframe menu's kind and the
# entry input goes to follow the item selected, the new one).
# changed_files A B: the files that differ between two snapshots, or are in one only.
changed_files() {
  (cd "$work" && diff -rq "$1" "$2" || true) |
    sed -E "s#^Files $1/([^ ]*) and .*#\1#; s#^Only in ($1|$2)/?([^:]*): (.*)#\2/\3#; s#^/##"
}
bars_made=0
# words_of LINE: what the Edit menu names the step of the command that answered LINE.
words_of() {
  case "$1" in
    "create(roman,0) ...OK") echo "New Bar" ;;
    "create(section,intro) ...OK") echo "New Section" ;;
    "create(voxline,0) ...OK") echo "New Vox Line" ;;
    "create(moviecell,text) ...OK") echo "New Text Cell" ;;
    "create(moviecell,table_key) ...OK") echo "New Key Table" ;;
    "create(moviecell,2d_gtr) ...OK") echo "New 2D Guitar" ;;
    "create(moviecell,pointer) ...OK") echo "New Pointer" ;;
    *) fail "no words known for $1" ;;
  esac
}
# first_difference A B FILE: the first lines of FILE where snapshots A and B part.
first_difference() { diff "$work/$1/$3" "$work/$2/$3" 2>&1 | head -n 4 | cut -c1-300; }
# undone_and_redone N WAY LINE: Edit > Undo of the step LINE answered gives every file back as it
# was before it (snapshot "before"), and Edit > Redo every file as it was after it ("with"),
# compared with cmp.
undone_and_redone() {
  local n=$1 way=$2 line=$3 other
  step undo "$(words_of "$line")"
  snapshot undone
  other=$(changed_files before undone)
  [ -z "$other" ] || fail "after $way to slide $n, the undo of $line left files changed: $(echo $other): $(first_difference before undone "${other%% *}")"
  step redo "$(words_of "$line")"
  snapshot redone
  other=$(changed_files with redone)
  [ -z "$other" ] || fail "after $way to slide $n, the redo of $line left files other than after it: $(echo $other): $(first_difference with redone "${other%% *}")"
  step undo "$(words_of "$line")"
}
# made_on_shown N WAY LINE KEYS...: slide N is the one shown after WAY; the Create menu's entry the
# keys reach (its feedback LINE) adds to it and to its files alone, and Edit > Undo gives every file
# back as it was, Edit > Redo every file as after it. A bar counts one bar more on the slide's counter.
made_on_shown() {
  local n=$1 way=$2 line=$3 was now stem other done
  shift 3
  wait_until "slide $n to be the one shown after $way" slide_selected "$n"
  snapshot before
  was=$(counter)
  done=$(grep -cxF -- "$line" "$log" || true)
  menu Right Right "$@" Return
  await_times "$line" $((done + 1))
  now=$(counter)
  if [ "$line" = "create(roman,0) ...OK" ]; then
    bars_made=$((bars_made + 1))
    [ "${now##* / }" = $((${was##* / } + 1)) ] ||
      fail "after $way to slide $n (\"$was\"), Create > Bar left it at \"$now\", not one bar more"
  fi
  shot "made_on_$n"
  snapshot with
  stem=$(slide_file "$work/before" "$n")
  stem=${stem#"$work/before/"}
  stem=${stem%.xli}
  changed_files before with | grep -qxF "$stem.xli" || fail "after $way, $line left slide $n's file $stem.xli unchanged"
  other=$(changed_files before with | grep -vxE "$stem\.(xli|mid|wav)|index\.xml" || true)
  [ -z "$other" ] || fail "after $way to slide $n, $line changed other files: $(echo $other)"
  # The lesson's index changes in the slide's own entry alone (its sections' summary).
  grep -vF "path=\"$stem.xli\"" "$work/before/index.xml" >"$work/index.before"
  grep -vF "path=\"$stem.xli\"" "$work/with/index.xml" >"$work/index.with"
  cmp -s "$work/index.before" "$work/index.with" ||
    fail "after $way to slide $n, $line changed the index beyond slide $n's entry: $(diff "$work/index.before" "$work/index.with" | head -c 800)"
  undone_and_redone "$n" "$way" "$line"
  now=$(counter)
  [ "${now##* / }" = "${was##* / }" ] || fail "after the undo of $line on slide $n, it reads \"$now\", not \"$was\"'s total"
}
bar=("create(roman,0) ...OK" Down Down Down)                               # Create > Bar
section=("create(section,intro) ...OK" Down)                               # Create > Section
voxline=("create(voxline,0) ...OK" Down Down)                              # Create > Vox Line
# Create > Cell > Text: the Cell entry is the last but one (keys skip a disabled entry, Connector
# without a selection, so it is reached from the menu's end).
textcell=("create(moviecell,text) ...OK" Up Up Right Down)
keytable=("create(moviecell,table_key) ...OK" Up Up Right Down Down Down Down)
pointer=("create(moviecell,pointer) ...OK" Up Up Right Down Down Down Down Down Down Down Down Down Down Down)
guitar2d=("create(moviecell,2d_gtr) ...OK" Up Up Right Down Down Down Down Down Down Down Down Down Down Down Down Down)
to_slide 2
made_on_shown 2 "a click on its card" "${bar[@]}"
play_entry 7 "playback(goto_slide_prev,0.0) ...OK"
made_on_shown 1 "Play > Previous Slide" "${bar[@]}"
play_entry 6 "playback(goto_slide_next,0.0) ...OK"
made_on_shown 2 "Play > Next Slide" "${bar[@]}"
box_shown 2 || view_entry 13   # View > Switch Work View: the Timeline in the work box
wait_until "the Timeline in the work box" box_shown 2
to_slide 3
made_on_shown 3 "a click on its card with the Timeline shown" "${bar[@]}"
to_slide 1
made_on_shown 1 "a click on its card with the Timeline shown" "${bar[@]}"
# The Create menu's other song and page items alike.
to_slide 2
made_on_shown 2 "a click on its card with the Timeline shown" "${section[@]}"
play_entry 6 "playback(goto_slide_next,0.0) ...OK"
made_on_shown 3 "Play > Next Slide" "${voxline[@]}"
# A page cell is made with the 3D frame shown (the Cell entries are disabled over the Timeline).
view_entry 13   # View > Switch Work View
wait_until "the 3D frame in the work box" box_shown 3
play_entry 7 "playback(goto_slide_prev,0.0) ...OK"
made_on_shown 2 "Play > Previous Slide" "${textcell[@]}"
opens=$(grep -cxF "file(open,0) ...OK" "$log" || true)
menu Down Down Return   # File > Open..., the lesson itself
wait_until "File > Open of the lesson" log_has_times "file(open,0) ...OK" $((opens + 1))
show_slides_column
to_slide 2
made_on_shown 2 "the lesson opened again and a click on its card" "${bar[@]}"
play_entry 7 "playback(goto_slide_prev,0.0) ...OK"
made_on_shown 1 "the lesson opened again and Play > Previous Slide" "${bar[@]}"
to_slide 3
made_on_shown 3 "the lesson opened again and a click on its card" "${bar[@]}"
made_on_shown 3 "the lesson opened again and a click on its card" "${section[@]}"
# Page cells of other kinds (the Cell entries want the 3D frame in the work box).
view_entry 13   # View > Switch Work View
wait_until "the 3D frame in the work box" box_shown 3
made_on_shown 3 "the lesson opened again and a click on its card" "${keytable[@]}"
made_on_shown 3 "the lesson opened again and a click on its card" "${pointer[@]}"
made_on_shown 3 "the lesson opened again and a click on its card" "${guitar2d[@]}"
shot reopened

quit_by_close_box
echo \
  "Create > Bar ($bars_made times), Section, Vox Line and Cell > Text changed only the shown slide's files after each way of switching, their undo gave every file back and their redo every file after them;" \
  "Cell > Key Table, Pointer and 2D Guitar on the reopened lesson likewise"
