# Writes the demidify fixture with mido: a flat format 0 file at 96 ticks a beat on channel 2.
# Bank 1, program 5, pan 64 and volume 100 lead; bars 0 to 3 and 6 play one riff, bar 4 the same
# rhythm on other notes, bar 5 is silent.
import sys

import mido

events = [
    (0, mido.Message('control_change', channel=2, control=0, value=1)),
    (0, mido.Message('program_change', channel=2, program=5)),
    (0, mido.Message('control_change', channel=2, control=10, value=64)),
    (0, mido.Message('control_change', channel=2, control=7, value=100)),
]
riff = ((0, 90), (96, 90), (192, 150))
for bar, keys in ((0, (60, 64, 67)), (1, (60, 64, 67)), (2, (60, 64, 67)), (3, (60, 64, 67)),
                  (4, (62, 65, 69)), (6, (60, 64, 67))):
    for (start, length), key in zip(riff, keys):
        on = bar * 384 + start
        events.append((on, mido.Message('note_on', channel=2, note=key, velocity=90)))
        events.append((on + length, mido.Message('note_off', channel=2, note=key, velocity=0)))
events.sort(key=lambda e: e[0])

f = mido.MidiFile(type=0, ticks_per_beat=96)
track = mido.MidiTrack()
now = 0
for tick, message in events:
    track.append(message.copy(time=tick - now))
    now = tick
track.append(mido.MetaMessage('end_of_track', time=0))
f.tracks.append(track)
f.save(sys.argv[1])
