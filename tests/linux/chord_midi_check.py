# Reads an exported slide of C Am F G Dm Em (a bar each, 96 ticks a beat) with mido, strictly, and
# checks it as another program hears it: no key struck again while it sounds on its channel, the
# first track says what made the file and claims no rights, each bass chord stands on its root and
# each guitar chord sounds its root and third and only its own tones. Exits 1 with "Failure:".
import sys
import mido

ROOTS = [0, 9, 5, 7, 2, 4]
THIRDS = [4, 0, 9, 11, 5, 7]
TRIADS = [{0, 4, 7}, {9, 0, 4}, {5, 9, 0}, {7, 11, 2}, {2, 5, 9}, {4, 7, 11}]
GUITAR, BASS = 5, 6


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
print("mido: %d notes, no key struck while sounding, bass on the roots, guitar triads" % len(notes))
