#!/usr/bin/env bash
# An import through the set-up panel keeps the work view the teacher had, in the running program
# under Xvfb at 1280 x 800: with the 3D frame shown and then with the Timeline, the panel (Ctrl+.)
# takes a file by its browse button (the notation row's for a MusicXML score in G, a Guitar Pro
# tab and a MIDI file, the reference media row's for a movie made by ffmpeg) and its Choose; after
# each the view the interface-state report places (box 3 the 3D frame, box 2 the Timeline) is the
# one shown before.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"
mkdir -p "$work/media"
cat >"$work/media/InG.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<score-partwise version="3.1">
  <part-list><score-part id="P1"><part-name>Flute</part-name></score-part></part-list>
  <part id="P1">
    <measure number="1">
      <attributes><divisions>1</divisions><key><fifths>1</fifths><mode>major</mode></key>
        <time><beats>4</beats><beat-type>4</beat-type></time><clef><sign>G</sign><line>2</line></clef></attributes>
      <note><pitch><step>G</step><octave>4</octave></pitch><duration>4</duration><type>whole</type></note>
    </measure>
    <measure number="2">
      <note><pitch><step>D</step><octave>5</octave></pitch><duration>4</duration><type>whole</type></note>
    </measure>
  </part>
</score-partwise>
XML
/usr/bin/python3 "$(dirname "$0")/../generic/data/guitarpro/gen.py" scale.gp4 "$work/media/Tab.gp4" ||
  fail "the generator wrote no tablature"
/usr/bin/python3 - "$work/media/Tune.mid" <<'PY'
import sys, mido
song = mido.MidiFile(ticks_per_beat=96)
track = mido.MidiTrack()
song.tracks.append(track)
for note in (67, 71, 74):
    track.append(mido.Message('note_on', note=note, velocity=90, time=0))
    track.append(mido.Message('note_off', note=note, velocity=0, time=96))
song.save(sys.argv[1])
PY
ffmpeg -v error -y -f lavfi -i testsrc=s=160x120:r=10:d=2 -c:v libx264 -pix_fmt yuv420p "$work/media/Clip.mov" ||
  fail "ffmpeg made no movie"

files=("$work/media/InG.xml" "$work/media/Tab.gp4" "$work/media/Tune.mid" "$work/media/Clip.mov")
song="$work/Song.lesson"
answers=("$song" "${files[@]}" "${files[@]}")
keep_setup_panel=1 start
xdotool windowsize --sync "$win" 1280 800
choose_in_setup_panel                       # the first template, Title + Guitar: saves the lesson
wait_until "Choose to save the set-up lesson" log_has_times "file(save,0) ...OK" 1
await_saves_written
wait_until "the set-up panel to close after its Choose" box_hidden 9
saves=1
# import NAME X Y VIEW: the set-up panel shown (Ctrl+.), its browse button at X/624, Y/580 pressed
# (the script answers with the next file), Choose; the work view is then VIEW's box still.
import() {
  local name=$1 x=$2 y=$3 box=$4 title
  title=$([ "$y" = 100 ] && [ "$x" = 287 ] && echo "Select Reference Movie or Audio" || echo "Select Notation Score")
  xdotool key --window "$win" ctrl+period
  wait_until "the set-up panel to show" box_shown 9
  press_setup_panel "$x" "$y"
  wait_until "the browse panel for the $name" lines_begin "panel open" $((opens + 1))
  opens=$((opens + 1))
  grep '^panel open' "$log" | tail -1 | grep -qF "panel open \"$title" ||
    fail "the button for the $name opened another panel: $(grep '^panel open' "$log" | tail -1 | cut -c1-80)"
  settle
  choose_in_setup_panel
  wait_until "the set-up panel to close after its Choose ($name)" box_hidden 9
  settle
  box_shown "$box" || fail "after the set-up panel's import of the $name the work view is not the one before it (box $box): $boxes"
}
lines_begin() { [ "$(grep -c "^$1" "$log" || true)" -ge "$2" ]; }
opens=$(grep -c "^panel open" "$log" || true)
for view in 3 2; do
  if ! box_shown "$view"; then
    xdotool key --window "$win" ctrl+equal
    wait_until "the work view to switch to box $view" box_shown "$view"
  fi
  import "MusicXML score ($view)" 590 100 "$view"
  import "Guitar Pro tab ($view)" 590 100 "$view"
  import "MIDI file ($view)" 590 100 "$view"
  import "movie ($view)" 287 100 "$view"
done
grep '^panel open' "$log" | sed 's/ \[.*->/ ->/' >&2
echo "every import kept its work view: the 3D frame, then the Timeline"
quit_by_close_box
