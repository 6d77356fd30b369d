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
#   - Edit > Undo of the song's set-up and Edit > Redo: right after each the counter's total is
#     the slide's own (the template's song, then the song's 24 bars), not a total counted in
#     another meter until the slide is entered again; likewise the score's slide after the undo
#     and the redo of its own set-up.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
dropper=$3
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/slides_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"
own_home
mkdir -p "$work/drag"

# The score: 16 bars of three eighths (G, B, D) in 3/8.
score="$work/drag/Air.musicxml"
{
  echo '<?xml version="1.0" encoding="UTF-8"?>'
  echo '<score-partwise version="3.0">'
  echo '  <part-list><score-part id="P1"><part-name>Air</part-name></score-part></part-list>'
  echo '  <part id="P1">'
  for m in $(seq 1 16); do
    echo "    <measure number=\"$m\">"
    [ "$m" != 1 ] || echo '      <attributes><divisions>2</divisions><key><fifths>1</fifths></key><time><beats>3</beats><beat-type>8</beat-type></time><clef><sign>G</sign><line>2</line></clef></attributes>'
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
new_slide_set_up() {
  local saves
  menu Right Right Return   # Create > Slide
  slides=$((slides + 1))
  await_times "create(slide,0) ...OK" "$slides"
  drop "$1"
  wait_until "the set-up panel to show with the dropped $1" box_shown 9
  saves=$(grep -cxF "file(save,0) ...OK" "$log" || true)
  choose_in_setup_panel
  wait_until "Choose to save the lesson" log_has_times "file(save,0) ...OK" $((saves + 1))
  wait_until "the set-up panel to close after its Choose" box_hidden 9
}

answers=("$work/Lesson.lesson")
keep_setup_panel=1 start
xdotool windowsize --sync "$win" 1280 800
choose_in_setup_panel
await "file(save,0) ...OK"
wait_until "the set-up panel to close after its Choose" box_hidden 9
show_slides_column
new_slide_set_up "$score"
[ "$(counter)" = "Bar: 1 / 16" ] || fail "the score's slide reads \"$(counter)\", not \"Bar: 1 / 16\""
new_slide_set_up "$tab"
[ "$(counter)" = "Bar: 1 / 24" ] || fail "the song's slide reads \"$(counter)\", not \"Bar: 1 / 24\""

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
  [[ "$named" == *"[Undo "* ]] || fail "the Edit menu was not logged"
  [ "$1" = redo ] && named=${named#*, Redo } || named=${named#*\[Undo }
  [ "${named%%,*}" = "$2" ] || fail "Edit > $entry stepped \"${named%%,*}\", not $2"
}
# total_is WHEN BARS: the counter's total, read right after the step, is BARS. The song keeps the
# bars of the file its set-up read through the undo of the set-up (its notation goes back to the
# template's staff of 4/4), as it reads once the slide is entered again.
total_is() {
  local now
  now=$(counter)
  [ "${now##* / }" = "$2" ] || fail "right after $1 the counter reads \"$now\", not the song's $2 bars"
}
step undo setup
total_is "the undo of the song's set-up" 24
step redo setup
total_is "the redo of the song's set-up" 24
step undo setup
step undo create
step undo setup
total_is "the undo of the score's set-up" 16
step redo setup
total_is "the redo of the score's set-up" 16
step redo create
step redo setup
total_is "the redo of the song's set-up after the score's" 24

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

quit_by_close_box
echo "the counter read each slide's own total right after the undos and the redos"
