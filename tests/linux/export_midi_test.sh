#!/usr/bin/env bash
# File > Export > MIDI... from the real main menu under Xvfb, the panel answered by a script
# (QUIRABELLE_PANEL_SCRIPT): a lesson of C Am F G Dm Em, written by the program's own writer, is
# opened from the command line and exported; python3-mido reads the file strictly and finds no key
# struck while it sounds, the program's text, no rights claimed for the unnamed author, bass chords
# on their roots and guitar triads.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
lessonmaker=$3
. "$(dirname "$0")/frontend_lib.sh"
export XDG_CONFIG_HOME="$work/config"  # the preferences of a first start: the author has no name

lesson=$("$lessonmaker" "$work") || fail "the lesson could not be written"
out="$work/out/Chords.mid"
mkdir -p "$work/out"
answers=("$out")
start "$lesson"
await "file(open,$lesson) ...OK"
menu Down Down Down Down Down Down Down Down Right Down Return  # File > Export > MIDI...
await "file(export,midi) ...OK"
[ -s "$out" ] || fail "no MIDI file was written"
quit_by_close_box
/usr/bin/python3 "$(dirname "$0")/chord_midi_check.py" "$out" || fail "the exported MIDI is not the slide's music"
