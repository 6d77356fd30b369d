# Writes a song file of the older ZARADI format for the sequencer's import tests, packed with
# struct from the format's layout: a 40-byte header, then objects of (type, length with the
# 8 head bytes, payload), all integers little-endian.
#   zaradi_fixture.py OUT full PPQN   one object of every kind, a note pair, audio to skip, a cut tail
#   zaradi_fixture.py OUT edge        out-of-range track indexes, a 150-character title, huge times
#   zaradi_fixture.py OUT cut KIND    one record of a record object whose length runs past the data
#   zaradi_fixture.py OUT ppqn0|magic a header the importer must refuse
import struct
import sys


def pstring(text):
    raw = text.encode("latin-1") + b"\0"
    return raw + b"\0" * (-len(raw) % 4)


def obj(kind, payload):
    return struct.pack("<ii", kind, len(payload) + 8) + payload


def header(tracks, ppqn, magic=b"ZARADI  "):
    return magic + struct.pack("<ii", 1, 2) + b"\0" * 20 + struct.pack("<HH", tracks, ppqn)


def command(status, channel, data1, data2, port=0):
    return channel | status << 4 | data1 << 8 | data2 << 16 | port << 28


def track(index, title, channel, port, program, bank, status):
    return obj(4, struct.pack("<i", index) + pstring(title) + struct.pack("<BBBBii", channel, port, program, 0, bank, status))


def part(index, start, end, phrase, repeat, offset, status, channel, port, program, transpose, lo, hi, quantise, bank):
    return obj(6, struct.pack("<iii", index, start, end) + pstring(phrase) + struct.pack(
        "<iiBBBBBBBBii", repeat, offset, status, channel, port, program, transpose, lo, hi, 0, quantise, bank))


def full(p):
    d = header(2, p)
    d += obj(0, pstring("Abc")) + obj(1, pstring("Abcd")) + obj(2, pstring("(c) x"))
    d += track(1, "Bass", 3, 1, 33, 130, 1)
    d += obj(11, struct.pack("<iiiiii", 0, 20, 3, 90, 7, 5))
    # A note-on at 0 with its note-off one quarter later, and a controller two quarters in.
    events = struct.pack("<iIiI", 0, command(9, 3, 60, 100), p, command(8, 3, 60, 0))
    events += struct.pack("<iI", 2 * p, command(11, 3, 7, 80, 2))
    d += obj(5, pstring("Riff") + events)
    d += part(1, 2 * p, 6 * p, "Riff", 2 * p, p, 1, 3, 0, 5, 115, 10, 120, p // 4, 0x4085)
    d += part(0, 0, p, "Missing", 0, 0, 0, 0, 0, 0, 127, 0, 127, 0, 0)
    d += obj(12, struct.pack("<iiii", 1, 40, 2, 30))
    d += obj(7, struct.pack("<iiiii", 1, 0, 120, 4 * p, 90))
    d += obj(8, struct.pack("<iiBBH", 1, 0, 3, 4, 0))
    d += obj(9, struct.pack("<iiiiiiii", 5, 1, 8, 384, 9, 768, 1, 99))
    d += obj(10, struct.pack("<ii", p, 2 * p))
    d += obj(15, b"\x01" * 12) + obj(16, b"\x02" * 4) + obj(99, b"\x03" * 4)
    d += obj(3, pstring("2001"))
    # The data ends inside a track object, after its title and channel.
    d += struct.pack("<ii", 4, 40) + struct.pack("<i", 0) + pstring("Lead") + b"\x05"
    return d


def edge():
    d = header(1, 1)
    d += obj(12, struct.pack("<ii", 1, 40))  # an extended part before any part: no effect
    d += track(5, "Nowhere", 1, 1, 1, 0, 1)
    d += part(7, 0, 1, "", 0, 0, 0, 0, 0, 0, 127, 0, 127, 0, 0)
    d += obj(0, pstring("T" * 150))
    d += obj(7, struct.pack("<iii", 1, 0x7FFFFFFF, 100))
    # A length far past the data: only the events that are there are read.
    d += struct.pack("<ii", 5, 0x7FFFFFFF) + pstring("Long") + struct.pack("<iI", 2, command(12, 0, 5, 0))
    return d


out, case = sys.argv[1], sys.argv[2]
if case == "full":
    data = full(int(sys.argv[3]))
elif case == "edge":
    data = edge()
elif case == "cut":
    # One record of the kind, then the data ends although the object's length runs far past it.
    kind = int(sys.argv[3])
    body = {7: struct.pack("<iii", 1, 96, 100), 8: struct.pack("<iiBBH", 1, 96, 3, 4, 0),
            9: struct.pack("<ii", 5, 1), 10: struct.pack("<i", 96)}[kind]
    data = header(1, 96) + struct.pack("<ii", kind, 0x7FFFFFFF) + body
elif case == "ppqn0":
    data = header(1, 0) + obj(10, struct.pack("<i", 96))
else:
    data = header(1, 96, b"ZARADI\0\0")
with open(out, "wb") as f:
    f.write(data)
