# Reads an exported slide of C Am F G Dm Em (a bar each, 96 ticks a beat) with mido, strictly, and
# checks it as another program hears it: no key struck again while it sounds on its channel, the
# first track says what made the file and claims no rights, each bass chord stands on its root and
# each guitar chord sounds its root and third and only its own tones, picked from the shape a chord
# chart gives it (x32010, x02210, 133211 or xx3211, 320003 or 320033, xx0231, 022000 on E2 A2 D3
# G3 B3 E4), starting on the shape's lowest string. Exits 1 with "Failure:".
import sys
import mido

ROOTS = [0, 9, 5, 7, 2, 4]
THIRDS = [4, 0, 9, 11, 5, 7]
TRIADS = [{0, 4, 7}, {9, 0, 4}, {5, 9, 0}, {7, 11, 2}, {2, 5, 9}, {4, 7, 11}]
GUITAR, BASS = 5, 6
OPEN = [40, 45, 50, 55, 59, 64]
CHARTS = [["x32010"], ["x02210"], ["133211", "xx3211"], ["320003", "320033"], ["xx0231"], ["022000"]]


def shape_keys(shape):
    return sorted(OPEN[i] + int(f) for i, f in enumerate(shape) if f != "x")


def fail(text):
    print("Failure: " + text)
    sys.exit(1)


f = mido.MidiFile(sys.argv[1])
bar = 4 * f.ticks_per_beat
notes = []  # (channel, key, start, end)
for track in f.tracks:
    now, sounding = 0, {}
    for m in track:
        now += m.time
        if m.type == "note_on" and m.velocity > 0:
            if (m.channel, m.note) in sounding:
                fail("channel %d key %d struck at tick %d while it sounds" % (m.channel, m.note, now))
            sounding[(m.channel, m.note)] = now
        elif m.type in ("note_on", "note_off"):
            if (m.channel, m.note) not in sounding:
                fail("channel %d key %d ended at tick %d while silent" % (m.channel, m.note, now))
            notes.append((m.channel, m.note, sounding.pop((m.channel, m.note)), now))
    if sounding:
        fail("notes left sounding: %s" % sorted(sounding))

first = f.tracks[0]
texts = [m.text for m in first if m.type == "text"]
if texts != ["Created with Quirabelle."]:
    fail("the first track's text events are %r" % texts)
if any(m.type == "copyright" for m in first):
    fail("a copyright is claimed while the author has no name")

for i, root in enumerate(ROOTS):
    in_bar = lambda channel: [n for n in notes if n[0] == channel and i * bar <= n[2] < (i + 1) * bar]
    bass = in_bar(BASS)
    if not bass or min(n[1] for n in bass) % 12 != root:
        fail("bass chord %d: lowest note %s, not its root %d" % (i, [n[1] for n in bass], root))
    guitar = {n[1] % 12 for n in in_bar(GUITAR)}
    if root not in guitar or THIRDS[i] not in guitar or not guitar <= TRIADS[i]:
        fail("guitar chord %d sounds pitch classes %s, not root and third of %s" % (i, sorted(guitar), sorted(TRIADS[i])))
    picked = sorted(in_bar(GUITAR), key=lambda n: n[2])
    keys = sorted({n[1] for n in picked})
    shapes = [shape_keys(shape) for shape in CHARTS[i]]
    if not any(set(keys) <= set(k) and keys[0] == k[0] for k in shapes):
        fail("guitar chord %d plays keys %s, not strings of %s" % (i, keys, " or ".join(CHARTS[i])))
    if picked[0][1] != keys[0]:
        fail("guitar chord %d starts on key %d, not its lowest string %d" % (i, picked[0][1], keys[0]))
print("mido: %d notes, no key struck while sounding, bass on the roots, guitar triads on the charts' shapes" % len(notes))
