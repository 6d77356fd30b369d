# Reads a Standard MIDI File with mido, strictly, and checks that tracks 1 to n (after the tempo
# track) carry the given titles in order, each its first track_name. Exits 1 with "Failure:".
import sys
import mido

f = mido.MidiFile(sys.argv[1])
wanted = sys.argv[2:]
titles = []
for track in f.tracks[1:]:
    names = [m.name for m in track if m.type == "track_name"]
    titles.append(names[0] if names else None)
if titles[: len(wanted)] != wanted:
    print("Failure: track titles %r, wanted %r" % (titles, wanted))
    sys.exit(1)
print("titles:", ", ".join(titles))
