# Writes the transport's trace fixture with mido: a format 1 file at 192 ticks a beat with a tempo
# track and two instrument tracks (a chord, a drum pattern and overlapping notes).
import sys

import mido

f = mido.MidiFile(type=1, ticks_per_beat=192)
meta = mido.MidiTrack()
meta.append(mido.MetaMessage('set_tempo', tempo=500000, time=0))
meta.append(mido.MetaMessage('time_signature', numerator=3, denominator=4, time=0))
meta.append(mido.MetaMessage('end_of_track', time=0))
f.tracks.append(meta)

piano = mido.MidiTrack()
piano.append(mido.Message('program_change', channel=0, program=5, time=0))
for note in (60, 64, 67):
    piano.append(mido.Message('note_on', channel=0, note=note, velocity=90, time=0))
piano.append(mido.Message('note_off', channel=0, note=60, velocity=0, time=384))
piano.append(mido.Message('note_off', channel=0, note=64, velocity=0, time=0))
piano.append(mido.Message('note_off', channel=0, note=67, velocity=0, time=0))
piano.append(mido.Message('note_on', channel=0, note=72, velocity=70, time=96))
piano.append(mido.Message('note_off', channel=0, note=72, velocity=0, time=288))
piano.append(mido.MetaMessage('end_of_track', time=0))
f.tracks.append(piano)

drums = mido.MidiTrack()
for i in range(4):
    drums.append(mido.Message('note_on', channel=9, note=36 if i % 2 == 0 else 38, velocity=100, time=0 if i == 0 else 144))
    drums.append(mido.Message('note_off', channel=9, note=36 if i % 2 == 0 else 38, velocity=0, time=48))
drums.append(mido.MetaMessage('end_of_track', time=0))
f.tracks.append(drums)

f.save(sys.argv[1])
