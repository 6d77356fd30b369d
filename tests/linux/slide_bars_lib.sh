# The set-up of the bars scripts (slide_bars_kept_test.sh, slide_bars_made_test.sh), sourced after
# frontend_lib.sh, slides_lib.sh and lesson_lib.sh with $dropper set: a MusicXML score of 16 bars of
# 3/8 and a Guitar Pro 4 song of 24 bars of 4/4 at 120 BPM (our generator's), both read by MuseScore
# first for their bars and meters; a Title + Guitar lesson made by the set-up panel's Choose, then
# two slides, each by Create > Slide and a file dropped on the window (qv_xdnd_drop) and Choose. The
# session goes on with the song's slide shown; unset_shows[N] and set_shows[N] hold what slide N
# showed before and after its Choose, and step runs Edit > Undo or Redo.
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
  drop_on_window "$1"
  wait_until "the set-up panel to show with the dropped $1" box_shown 9
  saves=$(grep -cxF "file(save,0) ...OK" "$log" || true)
  choose_in_setup_panel
  wait_until "Choose to save the lesson" log_has_times "file(save,0) ...OK" $((saves + 1))
  await_saves_written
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
await_saves_written
wait_until "the set-up panel to close after its Choose" box_hidden 9
show_slides_column
new_slide_set_up "$score"
[ "${set_shows[2]}" = "Bar: 1 / 16 | $score_title | 96" ] ||
  fail "the score's slide shows \"${set_shows[2]}\", not \"Bar: 1 / 16 | $score_title | 96\""
new_slide_set_up "$tab"
[[ "${set_shows[3]}" == "Bar: 1 / 24 | "* ]] || fail "the song's slide shows \"${set_shows[3]}\", not \"Bar: 1 / 24\""
[ "${unset_shows[3]}" != "${set_shows[3]}" ] || fail "the song's slide shows \"${unset_shows[3]}\" before and after its Choose"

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
