#!/usr/bin/env bash
# File > Export > MIDI... of a slide from the real main menu under Xvfb, the panel answered by a
# script: the lesson of C Am F G Dm Em that the program's own writer makes is opened from the
# command line and exported, and python3-mido reads, strictly, the eight song tracks titled by the
# slide's header rows (the section tracks' long names, in their order) after the tempo track. The
# MIDI lanes themselves are checked in the headless frame (tests/sound/QvUIMidiTrackTest.cpp) until
# the work box shows MIDI items.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
lessonmaker=$3
. "$(dirname "$0")/frontend_lib.sh"
export XDG_CONFIG_HOME="$work/config"

lesson=$("$lessonmaker" "$work") || fail "the lesson could not be written"
mkdir -p "$work/out"
out="$work/out/Rows.mid"
answers=("$out")
start "$lesson"
await "file(open,$lesson) ...OK"
menu Down Down Down Down Down Down Down Down Right Down Return  # File > Export > MIDI...
await "file(export,midi) ...OK"
[ -s "$out" ] || fail "nothing was exported to $out"
quit_by_close_box
/usr/bin/python3 "$(dirname "$0")/midi_titles_check.py" "$out" \
  "Lyrics" "Vox Melody" "Lead Melody" "Bass Line" "Kb Chords" "Gtr Chords" "Bass Chords" "Drums" ||
  fail "the exported song tracks are not titled by the slide's header rows"
