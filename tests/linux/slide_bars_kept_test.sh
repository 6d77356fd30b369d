#!/usr/bin/env bash
# Each slide counts and plays its own bars, in its own meter, in the running program under Xvfb.
# A Title + Guitar lesson made by the set-up panel's Choose, then two slides, each by Create >
# Slide and a file dropped on the window (qv_xdnd_drop) and Choose: a MusicXML score of 16 bars
# of 3/8 and a Guitar Pro 4 song of 24 bars of 4/4 at 120 BPM (our generator's), both read by
# MuseScore first for their bars and meters. The counter under the frame (as Help > Interface
# State > Targets reads it) and the playing flag the window reports:
#   - the song: Play > Go to Beginning, Space, played past its third bar, Space; the score shown
#     (its own 16 bars, at its start), then the song again: it comes back at the bar it was left
#     at (once a bar counted in the score's meter put it more than twice as far on) and Space plays
#     on from there;
#   - Edit > Undo of the song's set-up and Edit > Redo: right after each the counter, the title of
#     the slide's page and its tempo are the slide's own: as they were before Choose after the undo
#     (once the score's title and bars stayed over the template's empty staves), the song's 24
#     bars at once after the redo (once counted in another meter, or eight bars over, until the
#     slide was entered again); likewise the score's slide (titled, at 96 BPM) after the undo and
#     the redo of its own set-up;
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
mkdir -p "$work/drag"

# The score: 16 bars of three eighths (G, B, D) in 3/8, titled, at 96 quarters a minute.
score="$work/drag/Air.musicxml"
score_title="Air in Three"
{
  echo '<?xml version="1.0" encoding="UTF-8"?>'
  echo '<score-partwise version="3.0">'
  echo "  <work><work-title>$score_title</work-title></work>"
  echo '  <part-list><score-part id="P1"><part-name>Air</part-name></score-part></part-list>'
  echo '  <part id="P1">'
  for m in $(seq 1 16); do
    echo "    <measure number=\"$m\">"
    [ "$m" != 1 ] || echo '      <attributes><divisions>2</divisions><key><fifths>1</fifths></key><time><beats>3</beats><beat-type>8</beat-type></time><clef><sign>G</sign><line>2</line></clef></attributes><direction><direction-type><metronome><beat-unit>quarter</beat-unit><per-minute>96</per-minute></metronome></direction-type><sound tempo="96"/></direction>'
    for p in G4 B4 D5; do
      echo "      <note><pitch><step>${p%?}</step><octave>${p#?}</octave></pitch><duration>1</duration><type>eighth</type></note>"
    done
    echo '    </measure>'
  done
  echo '  </part>'
  echo '</score-partwise>'
} >"$score"
tab="$work/drag/Song.gp4"
/usr/bin/python3 "$(dirname "$0")/../generic/data/guitarpro/gen.py" bars24.gp4 "$tab" || fail "the generator wrote no tablature"
# mscore_bars FILE: "BARS N/D", the bars of the first part and the first meter MuseScore reads in
# the file, from the MusicXML it writes of it.
mscore_bars() {
  local out="$work/$(basename "$1").xml"
  QT_QPA_PLATFORM=offscreen mscore3 -o "$out" "$1" >/dev/null 2>&1 && [ -s "$out" ] || fail "MuseScore does not read $1"
  echo "$(xq "$out" "count(/score-partwise/part[1]/measure)") $(xq "$out" "string((//time)[1]/beats)")/$(xq "$out" "string((//time)[1]/beat-type)")"
}
[ "$(mscore_bars "$score")" = "16 3/8" ] || fail "MuseScore reads the score as $(mscore_bars "$score"), not 16 bars of 3/8"
[ "$(mscore_bars "$tab")" = "24 4/4" ] || fail "MuseScore reads the song as $(mscore_bars "$tab"), not 24 bars of 4/4"

# counter: the bar counter, "Bar: i / n"; bar_of TEXT: its i.
counter() { targets_value "Bar Counter"; }
# shows: the counter, the title of the slide's page and its tempo, from one Targets report.
shows() {
  local bar
  bar=$(counter)
  echo "$bar | $(report_value "Slide Title") | $(report_value "Slide Tempo")"
}
# report_value LABEL: the value of LABEL in the last Targets report logged.
report_value() {
  awk -v head="$targets_head" -v label="$1" 'index($0, head) == 1 { v = "" }
       index($0, label " ") == 1 && /\t= / { sub(/^[^=]*= /, ""); v = $0 }
       END { print v }' "$log"
}
bar_of() { local b=${1#Bar: }; echo "${b%% /*}"; }
# play_entry N LINE: the Play menu's n-th entry after its first, awaiting one more feedback line.
play_entry() {
  local done keys=(Right Right Right Right Right Home)
  done=$(grep -cxF -- "$2" "$log" || true)
  for _ in $(seq 1 "$1"); do keys+=(Down); done
  menu "${keys[@]}" Return
  await_times "$2" $((done + 1))
}
playing_is() { settle; [ "${boxes##* playing }" = "$1" ]; }
# space_on / space_off: Space starts the playback, Space again pauses it.
space_on() { xdotool key --window "$win" space; wait_until "the playback to run" playing_is 1; }
space_off() { xdotool key --window "$win" space; wait_until "the playback to pause" playing_is 0; }
drop() {
  local drops
  drops=$(grep -cF -- "file(dragdrop,$1) ..." "$log" || true)
  eval "$(xdotool getwindowgeometry --shell "$win")"
  "$dropper" "$win" $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) "$1" || fail "the window did not take the drop of $1"
  wait_until "the drop of $1 to be done" log_has_times_start "file(dragdrop,$1) ..." $((drops + 1))
}
log_has_times_start() { [ "$(grep -cF -- "$1" "$log" || true)" -ge "$2" ]; }
slides=0
# new_slide_set_up FILE: Create > Slide, the file dropped opens the set-up panel, Choose saves;
# unset_shows[N] and set_shows[N] hold what slide N showed before and after its Choose.
declare -A unset_shows set_shows
new_slide_set_up() {
  local saves
  menu Right Right Return   # Create > Slide
  slides=$((slides + 1))
  await_times "create(slide,0) ...OK" "$slides"
  unset_shows[$((slides + 1))]=$(shows)
  drop "$1"
  wait_until "the set-up panel to show with the dropped $1" box_shown 9
  saves=$(grep -cxF "file(save,0) ...OK" "$log" || true)
  choose_in_setup_panel
  wait_until "Choose to save the lesson" log_has_times "file(save,0) ...OK" $((saves + 1))
  wait_until "the set-up panel to close after its Choose" box_hidden 9
  set_shows[$((slides + 1))]=$(shows)
}

song="$work/Lesson.lesson"
# The lesson's name answers the first save's panel and the File > Open panel; a Targets report is a
# question whose answers come from the same list (any but "yes" leaves it), so the name is there
# for each of them too.
answers=()
for _ in $(seq 1 400); do answers+=("$song"); done
keep_setup_panel=1 start
xdotool windowsize --sync "$win" 1280 800
choose_in_setup_panel
await "file(save,0) ...OK"
wait_until "the set-up panel to close after its Choose" box_hidden 9
show_slides_column
new_slide_set_up "$score"
[ "${set_shows[2]}" = "Bar: 1 / 16 | $score_title | 96" ] ||
  fail "the score's slide shows \"${set_shows[2]}\", not \"Bar: 1 / 16 | $score_title | 96\""
new_slide_set_up "$tab"
[[ "${set_shows[3]}" == "Bar: 1 / 24 | "* ]] || fail "the song's slide shows \"${set_shows[3]}\", not \"Bar: 1 / 24\""
[ "${unset_shows[3]}" != "${set_shows[3]}" ] || fail "the song's slide shows \"${unset_shows[3]}\" before and after its Choose"

# ---- Undo and redo: the counter's total right after each ----
# step KEY WHAT: Edit > Undo (Return) or Redo (Down Return), once the Edit menu named WHAT as the
# command it steps (its entries are logged as it opens).
step() {
  local keys=(Return) entry=Undo
  [ "$1" = redo ] && keys=(Down Return) entry=Redo
  menu Right "${keys[@]}"
  settle
  local named
  named=$(grep '^menubar "Edit" ' "$log" | tail -n 1)
  [[ "$named" == 'menubar "Edit" ['* ]] || fail "the Edit menu was not logged"
  [ "$1" = redo ] && named=${named#*, Redo } || named=${named#*\[Undo }
  # The Edit menu names each step in the teacher's words ("Undo New Bar").
  [ "${named%%,*}" = "$2" ] || fail "Edit > $entry stepped \"${named%%,*}\", not $2"
}
# shows_as WHEN SHOWS: the counter, title and tempo, read right after the step, are SHOWS.
shows_as() {
  local now
  now=$(shows)
  [ "$now" = "$2" ] || fail "right after $1 the slide shows \"$now\", not \"$2\""
}
step undo "Choose Template"
shows_as "the undo of the song's set-up" "${unset_shows[3]}"
shot setup_undone
step redo "Choose Template"
shows_as "the redo of the song's set-up" "${set_shows[3]}"
shot setup_redone
step undo "Choose Template"
step undo "New Slide"
step undo "Choose Template"
shows_as "the undo of the score's set-up" "${unset_shows[2]}"
step redo "Choose Template"
shows_as "the redo of the score's set-up" "${set_shows[2]}"
step redo "New Slide"
step redo "Choose Template"
shows_as "the redo of the song's set-up after the score's" "${set_shows[3]}"

# ---- The song left past its third bar, the score shown, the song again ----
play_entry 1 "playback(gotobeginning,0.0) ...OK"
space_on
past_third() { reading=$(counter); [ "$(bar_of "$reading")" -ge 3 ]; }
wait_until "the song to play past its third bar" past_third
space_off
left=$(counter)
[[ "$left" == "Bar: "*" / 24" ]] && [ "$(bar_of "$left")" -ge 3 ] || fail "the song was paused at \"$left\""
to_slide 2
[ "$(counter)" = "Bar: 1 / 16" ] || fail "the score's slide, shown after the song, reads \"$(counter)\", not \"Bar: 1 / 16\""
to_slide 3
back=$(counter)
[ "$back" = "$left" ] || fail "the song, left at \"$left\", comes back after the score at \"$back\""
# Played on from there: a second of playback at two seconds a bar, so its bar or the next.
space_on
space_off
on=$(counter)
[ "$(bar_of "$on")" -ge "$(bar_of "$left")" ] && [ "$(bar_of "$on")" -le $(($(bar_of "$left") + 1)) ] ||
  fail "the song, left at \"$left\", played on to \"$on\": not from where it was left"
echo "the song left at \"$left\" came back at \"$back\" after the score and played on to \"$on\""

# ---- Create > Bar on the slide shown, after each way of showing it ----
# snapshot NAME: File > Save, then the lesson's files as $work/NAME, but for the pictures of the
# slides' cards (.xim) and of the lesson (QuickLook), which are drawn when they show, and what the
# index keeps of the view and the selection (the Keyframe menu's kind and the entry input goes to
# follow the item selected, the new one). The slide's
# sound for playback is written as its frames are drawn: the copy waits until the files stand
# still across a frame, none half written.
lesson_sums() {
  (cd "$song" && find . -type f ! -name '*.xim' ! -path './QuickLook/*' -print0 | sort -z | xargs -0 md5sum)
}
files_still() {
  local sums
  sums=$(lesson_sums)
  settle
  [ "$sums" = "$(lesson_sums)" ] && ! find "$song" -name '*.~write*' | grep -q .
}
snapshot() {
  save_by_menu
  wait_until "the lesson's files to stand still" files_still
  rm -rf "${work:?}/$1"
  cp -r "$song" "$work/$1"
  find "$work/$1" -name '*.xim' -delete
  rm -rf "${work:?}/$1/QuickLook"
  sed -i 's/ viewstates="[^"]*"//; s/ targetforio="[^"]*"//' "$work/$1/index.xml"
}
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
echo "each slide showed its own counter, title and tempo right after the undos and the redos;" \
  "Create > Bar ($bars_made times), Section, Vox Line and Cell > Text changed only the shown slide's files after each way of switching, their undo gave every file back and their redo every file after them;" \
  "Cell > Key Table, Pointer and 2D Guitar on the reopened lesson likewise"
