# Writes the piano-roll lanes' fixture with python3-mido: a format-1 file at 96 ticks a beat whose
# notes sit on channels 1, 3 and 10 (lanes 0, 2 and 9), as "channel key start_beat length" rows:
#   0 60 0 1    0 72 4 1    0 65 8 2      (lane 0: notes 60 to 72, beats 0 to 10)
#   2 64 0 1    2 64 2 1                  (lane 2: one key, the least height)
#   9 48 0 1    9 72 1 1                  (lane 9: two octaves apart)
# Usage: lanes.py <output.mid>
import sys
import mido

NOTES = [(0, 60, 0, 1), (0, 72, 4, 1), (0, 65, 8, 2), (2, 64, 0, 1), (2, 64, 2, 1), (9, 48, 0, 1), (9, 72, 1, 1)]
TPB = 96

f = mido.MidiFile(type=1, ticks_per_beat=TPB)
tempo = mido.MidiTrack([mido.MetaMessage("set_tempo", tempo=500000, time=0)])
f.tracks.append(tempo)
for channel in (0, 2, 9):
    events = []
    for c, key, start, length in NOTES:
        if c != channel:
            continue
        events.append((start * TPB, 1, mido.Message("note_on", channel=c, note=key, velocity=100)))
        events.append(((start + length) * TPB, 0, mido.Message("note_off", channel=c, note=key, velocity=0)))
    events.sort(key=lambda e: (e[0], e[1]))
    track = mido.MidiTrack([mido.MetaMessage("track_name", name="ch%d" % (channel + 1), time=0)])
    now = 0
    for tick, _, message in events:
        track.append(message.copy(time=tick - now))
        now = tick
    f.tracks.append(track)
f.save(sys.argv[1])
