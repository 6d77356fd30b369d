#!/usr/bin/env bash
# File > Export > Audio... from the real main menu under Xvfb, the panel answered by a script
# (QUIRABELLE_PANEL_SCRIPT): the lesson of C Am F G Dm Em (six bars at 120 BPM, 12 s) is rendered
# by FluidSynth; soxi and sox find the peak between -6 and -1 dBFS and the release of the last
# chord kept until it dies away.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
lessonmaker=$3
. "$(dirname "$0")/frontend_lib.sh"
export XDG_CONFIG_HOME="$work/config"

lesson=$("$lessonmaker" "$work") || fail "the lesson could not be written"
out="$work/out/Chords.wav"
mkdir -p "$work/out"
answers=("$out")
start "$lesson"
await "file(open,$lesson) ...OK"
menu Down Down Down Down Down Down Down Down Right Down Down Return  # File > Export > Audio...
await "file(export,audio) ...OK"
[ -s "$out" ] || fail "no sound file was written"
quit_by_close_box
"$(dirname "$0")/chord_audio_check.sh" "$out" 12 || fail "the exported sound is not the slide's music at full level"
