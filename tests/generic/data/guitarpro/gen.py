#!/usr/bin/env python3
"""Writes small Guitar Pro 3 and 4 files of our own, field by field as the format lays them out
(every note with its flag bit 5 set and its kind and fret bytes, as the writers of the format do).

    gen.py NAME OUT      writes the fixture NAME of the table below to the file OUT
    gen.py --list        names the fixtures
    gen.py --corpus DIR  writes every fixture into DIR (the fuzz target's seeds)

A song is a dict: version (signature text), tempo, key (fifths, version 4 only), notices, bars
(list of (numerator, denominator[, key]) or None to repeat the last meter) and tracks: name, tuning
(MIDI notes, lowest string first) and beats[bar] = list of beats. A beat is a dict: d (length code,
-2 whole ... 3 thirty-second), dot, tuplet, notes = list of (string, fret, kind) with string 0 the
lowest and kind 1 a note, 2 a tie, 3 a dead note; a beat without notes is a rest."""
import struct
import sys


def i32(n):
    return struct.pack("<i", n)


def u8(n):
    return struct.pack("<B", n & 0xFF)


def pascal(text, room):
    data = text.encode("latin-1")
    return u8(len(data)) + data + b"\0" * max(0, room - len(data))


def delphi(text):
    data = text.encode("latin-1")
    return i32(len(data) + 1) + u8(len(data)) + data


def word(text):
    data = text.encode("latin-1")
    return i32(len(data)) + data


def s8(n):
    return struct.pack("<b", n)


def bend_bytes(points, value=50, kind=1):
    """A bend or a tremolo bar: its kind, its height and its points (position, value, vibrato)."""
    if isinstance(points, int):  # a count of points claimed, none given
        return u8(kind) + i32(value) + i32(points)
    out = u8(kind) + i32(value) + i32(len(points))
    for position, height, vibrato in points:
        out += i32(position) + i32(height) + u8(vibrato)
    return out


def chord_bytes(chord, v4):
    """A chord diagram in the old form (name, first fret, six frets when the first is not 0) or the
    new one, laid out as each version writes it."""
    frets = chord.get("frets", [0, 1, 0, 2, 3, -1])
    if chord.get("form", "new") == "old":
        out = u8(0) + delphi(chord.get("name", "C")) + i32(chord.get("first", 1))
        if chord.get("first", 1):
            out += b"".join(i32(f) for f in frets[:6])
        return out
    name = pascal(chord.get("name", "C"), 22)
    if not v4:
        out = u8(1) + u8(1) + b"\0" * 3 + i32(0) + i32(0) + i32(0) + i32(0) + i32(0) + u8(0) + name
        out += i32(0) * 3 + i32(chord.get("first", 1)) + b"".join(i32(f) for f in frets[:6])
        out += i32(1) + i32(3) + i32(0) + i32(1) + i32(0) + i32(5) + i32(0) + b"\1" * 7 + b"\0"
        assert len(out) == 125, len(out)
        return out
    out = u8(1) + u8(1) + b"\0" * 3 + u8(0) + u8(0) + u8(0) + i32(0) + i32(0) + u8(0) + name
    out += u8(0) * 3 + i32(chord.get("first", 1)) + b"".join(i32(f) for f in (frets + [-1])[:7])
    out += u8(1) + bytes([3, 0, 0, 0, 0]) + bytes([0] * 5) + bytes([5, 0, 0, 0, 0]) + b"\1" * 7 + b"\0"
    out += bytes([0xFF] * 7) + u8(1)
    assert len(out) == 107, len(out)
    return out


def mix_bytes(mix, v4):
    """A mix-table change: an instrument, six values (-1 for none) and a tempo, then a duration for
    each value and the tempo that change, and in version 4 the flags of the tracks they apply to."""
    if mix is True:
        mix = {}
    names = ("volume", "pan", "chorus", "reverb", "phaser", "tremolo")
    out = s8(mix.get("instrument", -1)) + b"".join(s8(mix.get(n, -1)) for n in names) + i32(mix.get("tempo", -1))
    for n in names:
        if mix.get(n, -1) >= 0:
            out += u8(mix.get("duration", 0))
    if mix.get("tempo", -1) >= 0:
        out += u8(mix.get("duration", 0))
    return out + (u8(mix.get("flags", 0)) if v4 else b"")


def beat_effect_bytes(fx, v4):
    """Beat effects: vibrato, fade-in, tap, slap or pop (slap 1 to 3), tremolo bar (a dip's value
    in version 3, a point list in version 4), a stroke (down, up), harmonics (version 3) and a
    pick stroke (version 4)."""
    if fx is True:
        fx = {}
    e1 = (0x02 if fx.get("vibrato") else 0) | (0x10 if fx.get("fade_in") else 0) | (0x40 if "stroke" in fx else 0)
    e2 = 0
    if not v4:
        e1 |= 0x20 if ("slap" in fx or "tremolo" in fx) else 0
        e1 |= {"natural": 0x04, "artificial": 0x08}.get(fx.get("harmonic"), 0)
        out = u8(e1)
        if e1 & 0x20:
            out += u8(fx.get("slap", 0)) + i32(-100 if "tremolo" in fx else 0)  # a dip's value, or nothing
    else:
        e1 |= 0x20 if "slap" in fx else 0
        e2 = (0x04 if "tremolo" in fx else 0) | (0x02 if "pick" in fx else 0)
        out = u8(e1) + u8(e2)
        if e1 & 0x20:
            out += u8(fx["slap"])
        if e2 & 0x04:
            out += bend_bytes(fx["tremolo"], kind=6, value=-100)
    if "stroke" in fx:
        out += u8(fx["stroke"][0]) + u8(fx["stroke"][1])
    if v4 and "pick" in fx:
        out += u8(fx["pick"])
    return out


def note_effect_bytes(fx, v4):
    """Note effects: a bend's point list, a grace note (fret, dynamic, length, transition), and the
    flags of hammer-on, slide (version 3; its kind byte in version 4), let ring, staccato, palm
    mute, tremolo picking, harmonic and trill (version 4)."""
    if fx is True:
        fx = {}
    x1 = (0x01 if "bend" in fx else 0) | (0x02 if fx.get("hammer") else 0) | (0x08 if fx.get("let_ring") else 0)
    x1 |= 0x10 if "grace" in fx else 0
    if not v4:
        x1 |= 0x04 if fx.get("slide") else 0
        out = u8(x1)
    else:
        x2 = (0x01 if fx.get("staccato") else 0) | (0x02 if fx.get("palm_mute") else 0) | (0x04 if "tremolo_picking" in fx else 0)
        x2 |= (0x08 if fx.get("slide") else 0) | (0x10 if "harmonic" in fx else 0) | (0x20 if "trill" in fx else 0)
        x2 |= 0x40 if fx.get("vibrato") else 0
        out = u8(x1) + u8(x2)
    if "bend" in fx:
        out += bend_bytes(fx["bend"])
    if "grace" in fx:
        out += bytes(fx["grace"])
    if v4:
        if "tremolo_picking" in fx:
            out += u8(fx["tremolo_picking"])
        if fx.get("slide"):
            out += s8(fx["slide"] if fx["slide"] is not True else 1)
        if "harmonic" in fx:
            out += u8(fx["harmonic"])
        if "trill" in fx:
            out += u8(fx["trill"][0]) + u8(fx["trill"][1])
    return out


def beat_bytes(beat, strings, v4):
    flags = (0x01 if beat.get("dot") else 0) | (0x20 if beat.get("tuplet") else 0) | (0x02 if "chord" in beat else 0)
    flags |= (0x04 if "text" in beat else 0) | (0x08 if beat.get("effects") else 0) | (0x10 if beat.get("mix") else 0)
    flags |= 0x40 if "status" in beat else 0
    out = u8(flags)
    if "status" in beat:
        out += u8(beat["status"])
    out += s8(beat["d"])
    if beat.get("tuplet"):
        out += i32(beat["tuplet"])
    if "chord" in beat:
        out += chord_bytes(beat["chord"], v4)
    if "text" in beat:
        out += delphi(beat["text"])
    if beat.get("effects"):
        out += beat_effect_bytes(beat["effects"], v4)
    if beat.get("mix"):
        out += mix_bytes(beat["mix"], v4)
    notes = {s: (fret, kind) for s, fret, kind in beat.get("notes", [])}
    mask = 0
    for s in notes:
        mask |= 1 << (s + 7 - strings)
    out += u8(mask)
    for s in range(6, -1, -1):
        if s in notes:
            fret, kind = notes[s]
            effects = beat.get("note_effects")
            if isinstance(effects, dict) and isinstance(next(iter(effects), None), int):
                effects = effects.get(s)  # per string
            extra = beat.get("note_fields", {})
            flags = 0x20 | (0x08 if effects else 0) | (0x01 if "length" in extra else 0) | (0x10 if "dynamic" in extra else 0)
            flags |= 0x80 if "fingers" in extra else 0
            out += u8(flags) + u8(kind)
            if "length" in extra:
                out += s8(extra["length"][0]) + s8(extra["length"][1])
            if "dynamic" in extra:
                out += u8(extra["dynamic"])
            out += s8(fret)
            if "fingers" in extra:
                out += s8(extra["fingers"][0]) + s8(extra["fingers"][1])
            if effects:
                out += note_effect_bytes(effects, v4)
    return out


def song_bytes(song):
    version = song.get("version", "FICHIER GUITAR PRO v4.06")
    v4 = "4." in version
    out = pascal(version, 30)
    for key in ("title", "subtitle", "artist", "album", "composer", "copyright", "transcriber", "instructions"):
        out += delphi(song.get(key, ""))
    notices = song.get("notices", [])
    out += i32(song.get("notice_count", len(notices)))
    for line in notices:
        out += delphi(line)
    out += u8(0)  # triplet feel
    if v4:
        out += i32(0)  # the lyrics' track
        for _ in range(5):
            out += i32(1) + word("")
    out += i32(song.get("tempo", 120))
    if v4:
        out += struct.pack("<b", song.get("key", 0)) + i32(0)
    else:
        out += i32(0)
    for channel in range(64):
        out += i32(song.get("patch", 25) if channel % 16 != 9 else 0) + bytes([100, 64, 0, 0, 0, 0]) + b"\0\0"
    bars = song["bars"]
    tracks = song["tracks"]
    out += i32(song.get("bar_count", len(bars))) + i32(song.get("track_count", len(tracks)))
    last = None
    for meter in bars:
        if isinstance(meter, dict):  # a bar's other marks: a marker, an alternate ending, a double bar
            flags = (0x20 if "marker" in meter else 0) | (0x10 if "ending" in meter else 0) | (0x80 if meter.get("double") else 0)
            out += u8(flags)
            if "ending" in meter:
                out += u8(meter["ending"])
            if "marker" in meter:
                out += delphi(meter["marker"]) + bytes([255, 0, 0, 0])
            continue
        if meter is None or meter == last:
            out += u8(0)
            continue
        out += u8(0x43 if len(meter) > 2 else 0x03) + u8(meter[0]) + u8(meter[1])
        if len(meter) > 2:
            out += struct.pack("<b", meter[2]) + u8(0)  # the bar's key, and its mode
        last = meter
    for t, track in enumerate(tracks):
        tuning = track.get("tuning", [40, 45, 50, 55, 59, 64])
        strings = track.get("strings", len(tuning))
        out += u8(0) + pascal(track.get("name", "Guitar"), 40) + i32(strings)
        high_first = list(reversed(tuning)) + [0] * (7 - len(tuning))
        for n in high_first[:7]:
            out += i32(n)
        out += i32(1) + i32(track.get("channel", 1 + t)) + i32(track.get("channel", 1 + t)) + i32(24) + i32(0) + i32(0)
    for j in range(len(bars)):
        for track in tracks:
            beats = track["beats"][j] if j < len(track["beats"]) else [{"d": -2}]
            if isinstance(beats, int):  # a count of beats claimed, none given
                out += i32(beats)
                continue
            strings = track.get("strings", len(track.get("tuning", [0] * 6)))
            out += i32(len(beats))
            for beat in beats:
                out += beat_bytes(beat, strings, v4)
    out += song.get("tail", b"")
    return out[:len(out) - song.get("cut", 0)]


def q(*notes, d=0, **more):
    """A beat of the given (string, fret) notes, a quarter unless d says otherwise."""
    return dict(d=d, notes=[(s, f, 1) for s, f in notes], **more)


def tie(*strings, d=0):
    return dict(d=d, notes=[(s, 0, 2) for s in strings])


REST = {"d": 0}
FOUR_FOUR = (4, 4)

# One table of small fixtures, each showing one behaviour of the reader.
FIXTURES = {
    # Frets 0, 2, 3, 5 on the lowest string, then a chord of three strings, at 96 BPM.
    "scale.gp4": dict(tempo=96, bars=[FOUR_FOUR, None],
                      tracks=[dict(name="Guitar", beats=[[q((0, 0)), q((0, 2)), q((0, 3)), q((0, 5))],
                                                         [q((0, 3), (1, 2), (2, 0)), REST, q((1, 0), d=-1)]])]),
    "scale.gp3": dict(version="FICHIER GUITAR PRO v3.00", tempo=96, bars=[FOUR_FOUR, None],
                      tracks=[dict(name="Guitar", beats=[[q((0, 0)), q((0, 2)), q((0, 3)), q((0, 5))],
                                                         [q((0, 3), (1, 2), (2, 0)), REST, q((1, 0), d=-1)]])]),
    # A dotted quarter and an eighth, a triplet of eighths and a rest in 3/4; two flats in the
    # first bar's key.
    "dots.gp4": dict(tempo=90, key=-1, bars=[(3, 4, -2), None],
                     tracks=[dict(name="Lead", beats=[[q((3, 2), dot=True), q((3, 3), d=1), q((4, 1))],
                                                      [q((4, 0), d=1, tuplet=3), q((4, 1), d=1, tuplet=3), q((4, 3), d=1, tuplet=3),
                                                       REST, q((5, 1))]])]),
    # A tie on one string while another string plays on; drop D tuning.
    "ties.gp4": dict(tempo=120, bars=[FOUR_FOUR],
                     tracks=[dict(name="Drop D", tuning=[38, 45, 50, 55, 59, 64],
                                  beats=[[q((0, 0), (4, 1), d=-1), dict(d=-1, notes=[(0, 0, 2), (4, 3, 1)])]])]),
    # A four-string bass and a seven-string guitar side by side.
    "band.gp4": dict(tempo=100, key=2, bars=[FOUR_FOUR],
                     tracks=[dict(name="Bass", tuning=[28, 33, 38, 43], beats=[[q((0, 5)), q((1, 0)), q((1, 2), d=-1)]]),
                             dict(name="Seven", tuning=[35, 40, 45, 50, 55, 59, 64],
                                  beats=[[q((0, 0), d=1), q((1, 2), d=1), q((2, 2), d=1), q((3, 1), d=1), q((6, 0), d=-1)]])]),
    # What a song's first bars hold: a bar of rest, a bar of a quarter rest and notes, eight eighths
    # in 4/4 (beamed in fours by engravers) and six eighths in 6/8 (beamed in threes).
    "eighths.gp4": dict(tempo=120, bars=[FOUR_FOUR, None, None, (6, 8)],
                        tracks=[dict(name="Lead", beats=[[dict(d=-2)], [REST, q((2, 2)), q((2, 4)), q((2, 5))],
                                                         [q((1, f), d=1) for f in (0, 2, 3, 5, 7, 8, 10, 12)],
                                                         [q((3, f), d=1) for f in (0, 2, 4, 2, 0, 2)]])]),
    # Three flats in the song's key and none in its bars' (E flat major).
    "flats.gp4": dict(key=-3, bars=[FOUR_FOUR], tracks=[dict(beats=[[q((1, 1), d=-2)]])]),
    # Dotted values the staff has no symbol for: a dotted whole filling a 6/4 bar, a dotted
    # sixteenth and a thirty-second; the notes after them keep their onsets.
    "long.gp4": dict(bars=[(6, 4), (2, 4)],
                     tracks=[dict(beats=[[q((0, 0), d=-2, dot=True)], [q((0, 2), d=2, dot=True), q((0, 3), d=3), q((0, 5), d=1), q((0, 7))]])]),
    # A text, effects that announce nothing, and a mix change that changes nothing, on the beats
    # of scale.gp4: the notes are the same.
    "effects.gp4": dict(tempo=96, bars=[FOUR_FOUR, None],
                        tracks=[dict(name="Guitar", beats=[[q((0, 0), text="intro"), q((0, 2), effects=True), q((0, 3), mix=True),
                                                            q((0, 5), note_effects=True)],
                                                           [q((0, 3), (1, 2), (2, 0), note_effects=True), dict(REST, mix=True),
                                                            q((1, 0), d=-1, text="")]])]),
    # A long song for the benchmark of imports: 512 bars of four quarters up and down the strings.
    "bars512.gp4": dict(tempo=120, bars=[FOUR_FOUR] + [None] * 511,
                        tracks=[dict(name="Guitar", beats=[[q((b % 6, (b + k) % 5)) for k in range(4)] for b in range(512)])]),
    # The same song at 240, 960 and 3,840 bars, for the growth of the read with its bars.
    **{"bars%d.gp4" % n: dict(tempo=120, bars=[FOUR_FOUR] + [None] * (n - 1),
                               tracks=[dict(name="Guitar", beats=[[q((b % 6, (b + k) % 5)) for k in range(4)] for b in range(n)])])
       for n in (240, 960, 3840)},
    # Twenty-four bars of 4/4 at 120 BPM, a bar lasting two seconds: a song to leave, and come back
    # to, far from its start.
    "bars24.gp4": dict(tempo=120, bars=[FOUR_FOUR] + [None] * 23,
                       tracks=[dict(name="Guitar", beats=[[q((b % 6, (b + k) % 5)) for k in range(4)] for b in range(24)])]),
    # Refused files.
    "version5.gp5": dict(version="FICHIER GUITAR PRO v5.00", bars=[FOUR_FOUR], tracks=[dict(beats=[[REST]])]),
    "version2.gp3": dict(version="FICHIER GUITAR PRO v2.21", bars=[FOUR_FOUR], tracks=[dict(beats=[[REST]])]),
    "version1.gp3": dict(version="FICHIER GUITARE PRO v1.04", bars=[FOUR_FOUR], tracks=[dict(beats=[[REST]])]),
    "eight-strings.gp4": dict(bars=[FOUR_FOUR], tracks=[dict(strings=8, tuning=[30, 35, 40, 45, 50, 55, 59], beats=[[REST]])]),
    "33-tracks.gp4": dict(bars=[FOUR_FOUR], tracks=[dict(beats=[[REST]])] * 33),
    "ten-tracks.gp4": dict(bars=[FOUR_FOUR] * 4, tracks=[dict(name="Guitar %d" % (k + 1), beats=[[q((k % 6, b + 1)) for b in range(4)]] * 4)
                                                         for k in range(10)]),
    # The twelve pitch classes upwards from A2 (frets 0 to 11 of the A string), three bars in the
    # first bar's key: how each key spells a chromatic note, and the signs its bars need.
    **{"chromatic-in-%d.gp4" % k: dict(bars=[(4, 4, k), None, None], tracks=[dict(beats=[[q((1, f + 4 * b)) for f in range(4)] for b in range(3)])])
       for k in (-5, -2, 0, 1, 3, 6)},
    "notices.gp4": dict(notices=["a", "b"], bars=[FOUR_FOUR], tracks=[dict(beats=[[q((0, 0))]])]),
    # Claims more notice lines than the file could hold.
    "endless-notices.gp4": dict(notice_count=0x7FFFFFFF, bars=[FOUR_FOUR], tracks=[dict(beats=[[REST]])]),
    # Claims two bars but holds the beats of one.
    "short.gp4": dict(bar_count=2, bars=[FOUR_FOUR], tracks=[dict(beats=[[q((0, 0))]])]),
}


# One block of each kind the formats lay out, in each version, on the beats of one small tune:
# its notes are the same whatever the block, a grace note's aside. The block goes on the tune's
# second beat and on the chord that opens its second bar.
def tune(version, block):
    first, chord = dict(block.get("first", {})), dict(block.get("chord_beat", block.get("first", {})))
    return dict(version=version, tempo=block.get("tempo", 100), bars=block.get("bars", [FOUR_FOUR, None]),
                tracks=[dict(name="Guitar", beats=[[q((0, 0)), q((1, 2), **first), q((2, 2)), q((3, 1))],
                                                   [q((4, 0), (5, 3), d=-1, **chord), REST, q((0, 3))]])])


BEND = [(0, 0, 0), (6, 100, 0), (12, 100, 0)]
BLOCKS = {
    "chord-old": dict(first=dict(chord=dict(form="old", name="C", first=1))),
    "chord-old-unfretted": dict(first=dict(chord=dict(form="old", name="Am", first=0))),
    "chord-new": dict(first=dict(chord=dict(form="new", name="C"))),
    "text": dict(first=dict(text="verse one")),
    "mix": dict(first=dict(mix=dict(instrument=30, volume=12, pan=4, chorus=3, reverb=2, phaser=5, tremolo=1, tempo=120, duration=2))),
    "mix-tempo": dict(first=dict(mix=dict(tempo=120, duration=0)), chord_beat=dict(mix=dict(instrument=27))),
    "beat-effects": dict(first=dict(effects=dict(vibrato=True, fade_in=True, stroke=(2, 0))),
                         chord_beat=dict(effects=dict(fade_in=True, stroke=(0, 3)))),
    "tap-slap-pop": dict(first=dict(effects=dict(slap=1)), chord_beat=dict(effects=dict(slap=2))),
    "tremolo-bar": dict(first=dict(effects=dict(tremolo=BEND)), chord_beat=dict(effects=dict(tremolo=BEND, stroke=(1, 0)))),
    "bend": dict(first=dict(note_effects=dict(bend=BEND)), chord_beat=dict(note_effects=dict(bend=BEND[:2], let_ring=True))),
    "grace": dict(first=dict(note_effects=dict(grace=[4, 6, 1, 0]))),
    "hammer": dict(first=dict(note_effects=dict(hammer=True))),
    "slide": dict(chord_beat=dict(note_effects={5: dict(slide=True)})),
    "let-ring": dict(first=dict(note_effects=dict(let_ring=True)), chord_beat=dict(note_effects=dict(let_ring=True, hammer=True))),
    "note-fields": dict(first=dict(note_fields=dict(length=(0, 1), dynamic=7, fingers=(1, 0)))),
    "rest-status": dict(first=dict(status=0)),
    "bar-marks": dict(bars=[FOUR_FOUR, dict(marker="Solo", double=True)]),
}
# Version 4's own note and beat effects.
BLOCKS_4 = {
    "palm-staccato": dict(first=dict(note_effects=dict(staccato=True)), chord_beat=dict(note_effects=dict(palm_mute=True, staccato=True))),
    "trill-harmonic": dict(first=dict(note_effects=dict(trill=(4, 1), harmonic=1, tremolo_picking=2, vibrato=True)),
                           chord_beat=dict(effects=dict(pick=1))),
}
for _name, _block in BLOCKS.items():
    for _version, _ext in (("FICHIER GUITAR PRO v3.00", "gp3"), ("FICHIER GUITAR PRO v4.06", "gp4")):
        FIXTURES[f"block-{_name}.{_ext}"] = tune(_version, _block)
for _name, _block in BLOCKS_4.items():
    FIXTURES[f"block-{_name}.gp4"] = tune("FICHIER GUITAR PRO v4.06", _block)
# A lesson's tablature in version 3: a chord diagram named "C" and a text, a slap and a slide on
# the second beat, a tempo change to 120 and an old-form chord with a bend on the second bar's chord.
FIXTURES["lesson.gp3"] = tune("FICHIER GUITAR PRO v3.00", dict(
    first=dict(chord=dict(form="new", name="C"), text="verse", effects=dict(slap=2), note_effects=dict(slide=True, hammer=True)),
    chord_beat=dict(chord=dict(form="old", name="G", first=3), mix=dict(tempo=120, instrument=29), note_effects=dict(bend=BEND)),
    bars=[FOUR_FOUR, dict(marker="Chorus", double=True)]))
# Damaged in the second bar: a bend of more points than the file holds on its first beat, and a
# count of beats that is four spaces' bytes.
FIXTURES["bad-bend.gp3"] = tune("FICHIER GUITAR PRO v3.00", dict(chord_beat=dict(note_effects=dict(bend=0x7FFFFFF)), first={}))
FIXTURES["cut.gp3"] = dict(tune("FICHIER GUITAR PRO v3.00", {}), cut=2)  # ends inside the last beat's note
FIXTURES["bad-beats.gp4"] = dict(bars=[FOUR_FOUR, None], tracks=[dict(beats=[[q((0, 0), d=-2)], 0x20202020])])
# A waltz in version 3: eight bars of 3/4 at 100 BPM, three quarters up the low strings in each,
# its title the song's and its one track named for the part; the same without a title.
_WALTZ_BEATS = [[q((b % 3, 0)), q((b % 3, 2)), q((b % 3, 3))] for b in range(8)]
FIXTURES["waltz.gp3"] = dict(version="FICHIER GUITAR PRO v3.00", title="Waltz in Three", tempo=100, bars=[(3, 4)] + [None] * 7,
                             tracks=[dict(name="Waltz Guitar", beats=_WALTZ_BEATS)])
FIXTURES["untitled-waltz.gp3"] = dict(FIXTURES["waltz.gp3"], title="")
# The waltz in version 4 with a French part name, and a bass line of its own: each set up on a
# slide of its instrument's templates shows its title and its staff and tab on the page.
FIXTURES["waltz.gp4"] = dict(FIXTURES["waltz.gp3"], version="FICHIER GUITAR PRO v4.06", title="Fade Study",
                             tracks=[dict(name="Guitare 1", beats=_WALTZ_BEATS)])
FIXTURES["bass-line.gp4"] = dict(title="Walking Line", tempo=110, bars=[FOUR_FOUR, None],
                                 tracks=[dict(name="Bass", tuning=[28, 33, 38, 43],
                                              beats=[[q((0, 3)), q((0, 5)), q((1, 2)), q((1, 3))],
                                                     [q((2, 0)), q((2, 2)), q((1, 5)), q((0, 5))]])])
# A run of sixteen sixty-fourths up the low string, then a quarter.
for _version, _ext in (("FICHIER GUITAR PRO v3.00", "gp3"), ("FICHIER GUITAR PRO v4.06", "gp4")):
    FIXTURES[f"block-sixty-fourths.{_ext}"] = dict(version=_version, tempo=60, bars=[(2, 4)],
                                                   tracks=[dict(beats=[[q((0, f), d=4) for f in range(16)] + [q((1, 0))]])])


def main():
    if len(sys.argv) == 2 and sys.argv[1] == "--list":
        print("\n".join(sorted(FIXTURES)))
        return 0
    if len(sys.argv) == 3 and sys.argv[1] == "--corpus":
        for name, song in FIXTURES.items():
            with open(f"{sys.argv[2]}/{name}", "wb") as f:
                f.write(song_bytes(song))
        return 0
    if len(sys.argv) != 3 or sys.argv[1] not in FIXTURES:
        print(__doc__, file=sys.stderr)
        return 2
    with open(sys.argv[2], "wb") as f:
        f.write(song_bytes(FIXTURES[sys.argv[1]]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
