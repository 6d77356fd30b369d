#!/usr/bin/env bash
# File > Export > MIDI... or Audio... from the real main menu under Xvfb, the panel answered by a
# script (QUIRABELLE_PANEL_SCRIPT): a lesson of C Am F G Dm Em (six bars at 120 BPM, 12 s), written by
# the program's own writer, is opened from the command line and exported. The MIDI is read strictly
# by python3-mido (no key struck while it sounds, the program's text, no rights claimed for the
# unnamed author, bass chords on their roots, guitar triads picked from the chord charts' shapes);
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
quit_by_close_box
if [ "$kind" = midi ]; then
  /usr/bin/python3 "$(dirname "$0")/chord_midi_check.py" "$out" || fail "the exported MIDI is not the slide's music"
else
  "$(dirname "$0")/chord_audio_check.sh" "$out" 12 || fail "the exported sound is not the slide's music at full level"
fi
