#!/usr/bin/env bash
# File > Add File... of a Guitar Pro 4 tablature under Xvfb, the panels answered by a script
# (QUIRABELLE_PANEL_SCRIPT): a file our own generator writes (tests/generic/data/guitarpro/gen.py:
# frets 0, 2, 3, 5 on the low E string, a three-string chord, a rest and a half note, at 96 BPM) is
# read under the progress text "Reading GuitarPro File..." without an alert and becomes the
# start-up slide's notation. File > Export > MIDI... then plays it: the MIDI's tempo (python3-mido)
# is the file's 625000 microseconds a quarter, and what the tablature adds to the slide's MIDI
# (against an export before it was added) is what MuseScore plays from the same bytes, each note
# once and at its sound. A Guitar Pro 5 file is refused with an alert naming its version.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"

gen="$(dirname "$0")/../generic/data/guitarpro/gen.py"
mkdir -p "$work/media" "$work/out"
tab="$work/media/Tab.gp4"
/usr/bin/python3 "$gen" scale.gp4 "$tab" || fail "the generator wrote no tablature"
/usr/bin/python3 "$gen" version5.gp5 "$work/media/Five.gp5" || fail "the generator wrote no Guitar Pro 5 file"
song="$work/Song.lesson"
before="$work/out/Before.mid"
midi="$work/out/Tab.mid"

# The slide set up first: a tablature added to a slide not set up would wait in the set-up panel.
start_set_up_lesson "$before" "$tab" "$midi" "$work/media/Five.gp5"
menu Down Down Down Down Down Down Down Down Right Down Return  # File > Export > MIDI... of the slide alone
await "file(export,midi) ...OK"
menu Down Down Down Down Down Down Return   # File > Add File...
await "file(add,file) ...OK"
grep -qxF 'progress "" "Reading GuitarPro File..."' "$log" || fail "the tablature was not read under its progress text"
grep -q '^alert ' "$log" && fail "reading the tablature raised an alert"
menu Down Down Down Down Down Down Down Down Right Down Return  # File > Export > MIDI...
await_times "file(export,midi) ...OK" 2
[ -s "$midi" ] || fail "nothing was exported to $midi"
QT_QPA_PLATFORM=offscreen mscore3 -o "$work/out/Truth.mid" "$tab" >/dev/null 2>&1 || fail "MuseScore could not play the fixture"
/usr/bin/python3 - "$before" "$midi" "$work/out/Truth.mid" <<'PY' || fail "the exported MIDI does not play the tablature"
import sys, collections, mido
def struck(path):
    f = mido.MidiFile(path)
    notes, tempos = collections.Counter(), []
    for t in f.tracks:
        now = 0
        for m in t:
            now += m.time
            if m.type == 'set_tempo':
                tempos.append(m.tempo)
            if m.type == 'note_on' and m.velocity > 0:
                notes[(m.note, now / f.ticks_per_beat)] += 1
    return notes, tempos
old, _ = struck(sys.argv[1])
new, tempos = struck(sys.argv[2])
truth, _ = struck(sys.argv[3])
if tempos[:1] != [625000]:
    print("tempo (microseconds a quarter):", tempos, "wanted 625000")
    sys.exit(1)
# The slide's own song grows by a section to hold the tablature and plays its own notes beside it:
# at MuseScore's notes (pitch and onset) the export added exactly MuseScore's, once each, and every
# other note it added is at a pitch the slide's own song plays.
added = new - old
song_pitches = {k[0] for k in old}
strays = sorted(k for k in added if k not in truth and k[0] not in song_pitches)
if len(truth) != 8 or any(added[k] != n for k, n in truth.items()) or strays:
    print("added at MuseScore's notes:", {k: added[k] for k in truth}, "MuseScore:", dict(truth), "strays:", strays)
    sys.exit(1)
PY
menu Down Down Down Down Down Down Return   # File > Add File... of a Guitar Pro 5 file
await_times "file(add,file) ...Failed" 1
grep -q '^alert .*Failed Reading GuitarPro file' "$log" || fail "the Guitar Pro 5 file was not refused with the loader's message"
grep -qF 'Guitar Pro 5.00 file; versions 3 and 4 are read." [OK]' "$log" || fail "the alert does not name the version"
quit_by_close_box

echo "the tablature was added without an alert and exported at its tempo with MuseScore's notes; the Guitar Pro 5 file was refused naming its version"
