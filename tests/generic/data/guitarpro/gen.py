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


def beat_bytes(beat, strings, v4):
    flags = (0x01 if beat.get("dot") else 0) | (0x20 if beat.get("tuplet") else 0)
    flags |= (0x04 if "text" in beat else 0) | (0x08 if beat.get("effects") else 0) | (0x10 if beat.get("mix") else 0)
    out = u8(flags) + struct.pack("<b", beat["d"])
    if beat.get("tuplet"):
        out += i32(beat["tuplet"])
    if "text" in beat:
        out += delphi(beat["text"])
    if beat.get("effects"):  # effect flags that announce nothing more
        out += u8(0) + (u8(0) if v4 else b"")
    if beat.get("mix"):  # an instrument and six values and a tempo all left as they are
        out += u8(0xFF) + b"\xff" * 6 + i32(-1) + (u8(0) if v4 else b"")
    notes = {s: (fret, kind) for s, fret, kind in beat.get("notes", [])}
    mask = 0
    for s in notes:
        mask |= 1 << (s + 7 - strings)
    out += u8(mask)
    for s in range(6, -1, -1):
        if s in notes:
            fret, kind = notes[s]
            effects = beat.get("note_effects")
            out += u8(0x20 | (0x08 if effects else 0)) + u8(kind) + struct.pack("<b", fret)
            if effects:
                out += u8(0) + (u8(0) if v4 else b"")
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
            strings = track.get("strings", len(track.get("tuning", [0] * 6)))
            out += i32(len(beats))
            for beat in beats:
                out += beat_bytes(beat, strings, v4)
    return out + song.get("tail", b"")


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
    # Refused files.
    "version5.gp5": dict(version="FICHIER GUITAR PRO v5.00", bars=[FOUR_FOUR], tracks=[dict(beats=[[REST]])]),
    "version2.gp3": dict(version="FICHIER GUITAR PRO v2.21", bars=[FOUR_FOUR], tracks=[dict(beats=[[REST]])]),
    "version1.gp3": dict(version="FICHIER GUITARE PRO v1.04", bars=[FOUR_FOUR], tracks=[dict(beats=[[REST]])]),
    "eight-strings.gp4": dict(bars=[FOUR_FOUR], tracks=[dict(strings=8, tuning=[30, 35, 40, 45, 50, 55, 59], beats=[[REST]])]),
    "33-tracks.gp4": dict(bars=[FOUR_FOUR], tracks=[dict(beats=[[REST]])] * 33),
    "notices.gp4": dict(notices=["a", "b"], bars=[FOUR_FOUR], tracks=[dict(beats=[[q((0, 0))]])]),
    # Claims more notice lines than the file could hold.
    "endless-notices.gp4": dict(notice_count=0x7FFFFFFF, bars=[FOUR_FOUR], tracks=[dict(beats=[[REST]])]),
    # Claims two bars but holds the beats of one.
    "short.gp4": dict(bar_count=2, bars=[FOUR_FOUR], tracks=[dict(beats=[[q((0, 0))]])]),
}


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
