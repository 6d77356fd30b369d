#!/usr/bin/env bash
# The work box the teacher chose, in the running program under Xvfb (the boxes shown as the
# window's interface-state answer names them): on a slide made by Create > Slide the left bar's 3D
# Frame View button shows the 3D frame at its first press (after its Timeline View button showed
# the Timeline); and before, on the lesson's set-up slide with the 3D frame shown, File > Add File
# of a PNG (ImageMagick), a Standard MIDI File (mido), a WAV file (sox) and a MusicXML score leaves
# it shown, and so does a drop of the four files on the window (qv_xdnd_drop): an
# import adds to the lesson, it does not switch the view to the Timeline. On new slides, not set
# up, the set-up panel's Choose of a score added by File > Add File, of one dropped on the window,
# and of one dropped on the panel while it shows (Ctrl+.), keeps the 3D frame too.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
dropper=$3
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/frame_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"

mkdir -p "$work/media"
convert -size 32x16 xc:red "$work/media/Cover.png"
/usr/bin/python3 - "$work/media/Tune.mid" <<'PY'
import sys, mido
song = mido.MidiFile(ticks_per_beat=96)
track = mido.MidiTrack()
song.tracks.append(track)
for note in (60, 64, 67):
    track.append(mido.Message('note_on', note=note, velocity=90, time=0))
    track.append(mido.Message('note_off', note=note, velocity=0, time=96))
song.save(sys.argv[1])
PY
sox -n -r 44100 -c 1 "$work/media/Hum.wav" synth 1 sine 220
# A bar of MusicXML: four quarter notes.
cat > "$work/media/Bar.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<score-partwise version="3.0">
  <part-list><score-part id="P1"><part-name>Melody</part-name></score-part></part-list>
  <part id="P1">
    <measure number="1">
      <attributes><divisions>1</divisions><key><fifths>0</fifths></key>
        <time><beats>4</beats><beat-type>4</beat-type></time><clef><sign>G</sign><line>2</line></clef></attributes>
      <note><pitch><step>C</step><octave>5</octave></pitch><duration>1</duration><type>quarter</type></note>
      <note><pitch><step>E</step><octave>5</octave></pitch><duration>1</duration><type>quarter</type></note>
      <note><pitch><step>G</step><octave>5</octave></pitch><duration>1</duration><type>quarter</type></note>
      <note><pitch><step>C</step><octave>6</octave></pitch><duration>1</duration><type>quarter</type></note>
    </measure>
  </part>
</score-partwise>
XML

# "3D Frame", "Timeline" or "none", once the window has drawn all asked so far (twice: a box drawn
# at its first showing may have moved the work view).
work_box() {
  settle
  settle
  if [ -n "$(box_place 3)" ]; then echo "3D Frame"; elif [ -n "$(box_place 2)" ]; then echo "Timeline"; else echo "none"; fi
}
expect_work() {
  local now
  now=$(work_box)
  [ "$now" = "$1" ] || fail "$2 the work box shows the $now, not the $1"
}
# The left bar's buttons, by their place below the bar's top (create_slide_test.sh).
bar_button() {
  local bx by bw
  read -r bx by bw _ <<<"$(box_place 0)"
  [ -n "$bx" ] || fail "the left bar is not among the shown boxes: $boxes"
  xdotool mousemove --window "$win" $((bx + bw / 2)) $((by + $1)) click 1
}

start_set_up_lesson "$work/media/Cover.png" "$work/media/Tune.mid" "$work/media/Hum.wav" "$work/media/Bar.xml" \
  "$work/media/Bar.xml"
await_frame "$win" >/dev/null || fail "the set-up lesson does not show its 3D frame"
for n in 1 2 3 4; do
  menu Down Down Down Down Down Down Return # File > Add File...
  await_times "file(add,file) ...OK" $n
  expect_work "3D Frame" "after File > Add File of $(sed -n "$((n + 2))p" "$work/answers")"
done
# The dropped files are copies under names of their own: the lesson holds the added ones already.
mkdir -p "$work/drop"
for name in Cover.png Tune.mid Hum.wav Bar.xml; do cp "$work/media/$name" "$work/drop/Dropped$name"; done
eval "$(xdotool getwindowgeometry --shell "$win")"
"$dropper" "$win" $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) "$work/drop/DroppedCover.png" "$work/drop/DroppedTune.mid" \
  "$work/drop/DroppedHum.wav" "$work/drop/DroppedBar.xml" || fail "the window did not take the drop"
for name in Cover.png Tune.mid Hum.wav Bar.xml; do await "file(dragdrop,$work/drop/Dropped$name) ...OK"; done
expect_work "3D Frame" "after a drop of the four files"
bar_button 140                              # the left bar's Timeline View
expect_work "Timeline" "after the left bar's Timeline View button"
menu Right Right Return                     # Create > Slide, made in the Timeline
await "create(slide,0) ...OK"
expect_work "Timeline" "after Create > Slide in the Timeline"
bar_button 190                              # the left bar's 3D Frame View, once
expect_work "3D Frame" "on the new slide, after one press of the left bar's 3D Frame View button,"
[ -n "${QV_KEEP_SHOT:-}" ] && shot pressed && convert "$work/pressed.ppm" "$QV_KEEP_SHOT"
# On the new slide, not set up, the score added waits in the set-up panel; its Choose imports it.
menu Down Down Down Down Down Down Return   # File > Add File...
await_times "file(add,file) ...OK" 5
wait_until "the set-up panel to show the added score" box_shown 9
choose_in_setup_panel
wait_until "the set-up panel to close after its Choose" box_hidden 9
expect_work "3D Frame" "after the set-up panel's Choose of the added score"
# So does a score dropped on another new slide: the drop shows it in the set-up panel, whose Choose
# imports it.
menu Right Right Return                     # Create > Slide
await_times "create(slide,0) ...OK" 2
expect_work "3D Frame" "after Create > Slide in the 3D frame"
cp "$work/media/Bar.xml" "$work/drop/Second.xml"
"$dropper" "$win" $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) "$work/drop/Second.xml" || fail "the window did not take the drop"
await "file(dragdrop,$work/drop/Second.xml) ...OK"
wait_until "the set-up panel to show the dropped score" box_shown 9
choose_in_setup_panel
wait_until "the set-up panel to close after its Choose" box_hidden 9
expect_work "3D Frame" "after the set-up panel's Choose of the dropped score"
# And a score dropped on the set-up panel while it shows (Ctrl+.) joins its choices; Choose imports it.
menu Right Right Return                     # Create > Slide
await_times "create(slide,0) ...OK" 3
xdotool key --window "$win" ctrl+period
wait_until "the set-up panel to show" box_shown 9
cp "$work/media/Bar.xml" "$work/drop/Third.xml"
"$dropper" "$win" $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) "$work/drop/Third.xml" || fail "the window did not take the drop"
await "file(dragdrop,$work/drop/Third.xml) ...OK"
settle
choose_in_setup_panel
wait_until "the set-up panel to close after its Choose" box_hidden 9
expect_work "3D Frame" "after the set-up panel's Choose of a score dropped on it"

quit_by_close_box
echo "the 3D frame stayed through four imports and a drop of four files; the new slide's 3D Frame View showed it at the first press; Choose kept it after an added score and two dropped"
