#!/usr/bin/env bash
# File > Export > MIDI... or Audio... from the real main menu under Xvfb, the panel answered by a
# script (QUIRABELLE_PANEL_SCRIPT): a lesson of C Am F G Dm Em (six bars at 120 BPM, 12 s), written by
# the program's own writer, its title cell given "Chords in C", is opened from the command line and
# exported. The export's panel names the slide by its number and title ("Slide 1: Chords in C"),
# never by its file (Slide01.xli). The MIDI is read strictly by python3-mido (the slide by its
# number and title as the first track's name, no key struck while it sounds, the program's text,
# no rights claimed for the unnamed author, bass chords on their roots, guitar triads picked from
# the chord charts' shapes);
# the sound is measured by soxi and sox (a peak between -6 and -1 dBFS, the release of the last
# chord kept until it dies away).
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
lessonmaker=$3
kind=$4  # midi or audio
. "$(dirname "$0")/frontend_lib.sh"
export XDG_CONFIG_HOME="$work/config"  # the preferences of a first start: the author has no name

lesson=$("$lessonmaker" "$work") || fail "the lesson could not be written"
# The page's title cell (its first text cell) holds the new cell's "Untitled": the teacher's title.
slide=$(ls "$lesson"/Slide/*.xli)
sed -i '0,/\(<moviecell cell="0"[^>]* text="\)Untitled"/s//\1Chords in C"/' "$slide"
grep -q 'moviecell cell="0"[^>]* text="Chords in C"' "$slide" || fail "the fixture's slide has no title cell to title"
mkdir -p "$work/out"
case "$kind" in
  midi) out="$work/out/Chords.mid"; item=(Down) ;;
  audio) out="$work/out/Chords.wav"; item=(Down Down) ;;
  *) fail "no export kind $kind" ;;
esac
answers=("$out")
start "$lesson"
await "file(open,$lesson) ...OK"
menu Down Down Down Down Down Down Down Down Right "${item[@]}" Return  # File > Export > MIDI... / Audio...
await "file(export,$kind) ...OK"
[ -s "$out" ] || fail "nothing was exported to $out"
grep -qxF 'panel message "Object To Export: Slide 1: Chords in C"' "$log" ||
  fail "the export's panel does not name the slide by its number and title: $(grep '^panel message' "$log" || echo none)"
quit_by_close_box
if [ "$kind" = midi ]; then
  /usr/bin/python3 - "$out" <<'PY' || fail "the exported MIDI's first track does not name the slide"
import sys, mido
names = [m.name for m in mido.MidiFile(sys.argv[1]).tracks[0] if m.type == "track_name"]
if names != ["Slide 1: Chords in C"]:
    sys.exit("Failure: the first track's names are %r, not the slide's number and title" % names)
PY
  /usr/bin/python3 "$(dirname "$0")/chord_midi_check.py" "$out" || fail "the exported MIDI is not the slide's music"
else
  "$(dirname "$0")/chord_audio_check.sh" "$out" 12 || fail "the exported sound is not the slide's music at full level"
fi
