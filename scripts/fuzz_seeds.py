#!/usr/bin/env python3
"""Writes large seed inputs for the readers' fuzz targets into <out>/<target>/: many groups and
materials, long paths, big chords, many staves, faces of many corners, deep trees. The fuzzer
starts from them, so that its inputs reach the sizes where a reader's time or memory grows with
the square of a count; the kept corpus (fuzz/corpus/) stays small, these are made at each run.

Usage: fuzz_seeds.py <out folder> [target ...]  (all targets when none is named)
Each input follows its target's layout: the first byte picks the file's name where the target
says so (an even byte the first name), the OBJ target's material library after a zero byte.
"""
import os
import sys


def obj_groups(n):
    lines = ["v 0 0 0", "v 1 0 0", "v 1 1 0", "mtllib m.mtl"]
    for i in range(n):
        lines += ["g part%d" % i, "usemtl m%d" % (i % 50), "f 1 2 3"]
    lib = "".join("newmtl m%d\nKd 1 0 0\n" % i for i in range(n))
    return b"\x00" + "\n".join(lines).encode() + b"\n\x00" + lib.encode()


def obj_materials_per_face(n):
    # Exporters that write "usemtl" before each face: one sub-group a face.
    lines = ["mtllib m.mtl", "v 0 0 0", "v 1 0 0", "v 1 1 0", "g body"]
    for i in range(n):
        lines += ["usemtl m%d" % (i % 2), "f 1 2 3"]
    return b"\x00" + "\n".join(lines).encode() + b"\n\x00" + b"newmtl m0\nKd 1 0 0\nnewmtl m1\nKd 0 1 0\n"


def smf_tracks(n):
    # A Standard MIDI File of many one-note tracks: each becomes an imported phrase of its own.
    def vlq(v):
        out = [v & 0x7F]
        v >>= 7
        while v:
            out.insert(0, 0x80 | (v & 0x7F))
            v >>= 7
        return bytes(out)
    track = vlq(0) + b"\x90\x3c\x40" + vlq(96) + b"\x80\x3c\x00" + vlq(0) + b"\xff\x2f\x00"
    chunk = b"MTrk" + len(track).to_bytes(4, "big") + track
    return b"MThd" + (6).to_bytes(4, "big") + (1).to_bytes(2, "big") + n.to_bytes(2, "big") + (96).to_bytes(2, "big") + chunk * n


def ins_chain(n):
    tables = "".join("[T%d]\nBasedOn=T%d\n%d=N%d\n" % (i, i + 1, i % 128, i) for i in range(n))
    defs = "".join("Patch[%d]=T%d\n" % (i, i) for i in range(0, n, max(1, n // 500)))
    return b"\x00" + (".Patch Names\n" + tables + ".Instrument Definitions\n[Chain]\n" + defs).encode()


def zuza_text_phrase(notes):
    # One phrase whose notes come last first, and many parts in time order.
    events = "".join("                    %d:9/60/100/0/0-%d:8/60/0/0/0\n" % (t * 12, t * 12 + 6)
                     for t in range(notes, 0, -1))
    return ("XSEQMDL\n{\n    Header\n    {\n        Version-Major:100\n        Version-Minor:100\n"
            "        Originator:seed\n        PPQN:96\n    }\n    Song\n    {\n        Title:Backwards\n"
            "        PhraseList\n        {\n            Phrase\n            {\n                Title:P\n"
            "                Events\n                {\n%s                }\n            }\n        }\n    }\n}\n"
            % events).encode()


def svg(n, shape):
    body = "".join(shape(i) for i in range(n))
    return '<svg width="400" height="400">{}</svg>'.format(body).encode()


def svg_long_path(n):
    return '<svg width="400" height="400"><path d="M0 0 {}z"/></svg>'.format(" ".join(
        "L%d %d" % (i % 390, (i * 7) % 390) for i in range(n))).encode()


def svg_deep_groups(n):
    return ('<svg width="40" height="40">' + "<g>" * n + '<rect width="4" height="4"/>' + "</g>" * n +
            "</svg>").encode()


def musicxml(notes_per_chord, parts, staves):
    head = ('<?xml version="1.0" encoding="UTF-8"?>\n<score-partwise version="3.1"><part-list>' +
            "".join('<score-part id="P%d"><part-name>P%d</part-name></score-part>' % (p, p) for p in range(parts)) +
            "</part-list>")
    steps = "CDEFGAB"
    body = []
    for p in range(parts):
        notes = []
        for k in range(notes_per_chord):
            chord = "<chord/>" if k else ""
            notes.append("<note>%s<pitch><step>%s</step><octave>%d</octave></pitch><duration>4</duration>"
                         "<voice>1</voice><type>whole</type><staff>%d</staff></note>" %
                         (chord, steps[k % 7], 1 + (k // 7) % 8, 1 + k % staves))
        body.append('<part id="P%d"><measure number="1"><attributes><divisions>1</divisions><staves>%d</staves>'
                    "</attributes>%s</measure></part>" % (p, staves, "".join(notes)))
    return b"\x00" + (head + "".join(body) + "</score-partwise>\n").encode()


def qe_prism(n):
    v = ["v %d %d 0" % (i, i % 7) for i in range(n)] + ["v %d %d 1" % (i, i % 7) for i in range(n)]
    f = ["f " + " ".join(str(i) for i in range(n, 0, -1)), "f " + " ".join(str(n + i) for i in range(1, n + 1))]
    f += ["f %d %d %d %d" % (i, i % n + 1, n + i % n + 1, n + i) for i in range(1, n + 1)]
    return ("\n".join(v + f) + "\n").encode()


def qe_pyramid(n):
    # One face of n corners and n triangles round an apex of n edges.
    v = ["v %d %d 0" % (i, i % 7) for i in range(n)] + ["v 0 0 1"]
    f = ["f " + " ".join(str(i) for i in range(n, 0, -1))]
    f += ["f %d %d %d" % (i, i % n + 1, n + 1) for i in range(1, n + 1)]
    return ("\n".join(v + f) + "\n").encode()


def qe_repeats(n):
    return ("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\nf 3 2 1\n" + "f 1 2 3\n" * n).encode()


def native_deep(n):
    return b"\x00" + ('<?xml version="1.0"?>\n<slide>' + "<section>" * n + "</section>" * n + "</slide>\n").encode()


def rtf_deep(n):
    return ("{\\rtf1 " + "{\\b " * n + "x" + "}" * n + "}").encode()


def rtf_tables(n):
    fonts = "".join("{\\f%d\\fswiss Font%d;}" % (i, i) for i in range(n))
    colours = "".join("\\red%d\\green%d\\blue%d;" % (i % 256, (i * 7) % 256, (i * 13) % 256) for i in range(n))
    words = " ".join("\\f%d\\cf%d w%d\\'e9" % (i, i, i) for i in range(n))
    return ("{\\rtf1\\ansi{\\fonttbl%s}{\\colortbl;%s}%s}" % (fonts, colours, words)).encode()


def zuza_text_song(tracks, events):
    tempo = "".join("                %d:%d\n" % (i * 96, 60 + i % 120) for i in range(events))
    body = "".join("        Track\n        {\n            Title:T%d\n        }\n" % i for i in range(tracks))
    return ("XSEQMDL\n{\n    Header\n    {\n        Version-Major:100\n        Version-Minor:100\n"
            "        Originator:seed\n        PPQN:96\n    }\n    Song\n    {\n        Title:Large\n"
            "        NoTracks:%d\n        TempoTrack\n        {\n            Status:On\n            Events\n"
            "            {\n%s            }\n        }\n%s    }\n}\n" % (tracks, tempo, body)).encode()


def zuza_xml_song(events):
    tempo = "".join('        <Event value="%d:%d"/>\n' % (i * 96, 60 + i % 120) for i in range(events))
    return ('<ZUZA>\n  <Version-Major value="200"/>\n  <Version-Minor value="0"/>\n  <PPQN value="96"/>\n'
            '  <Song>\n    <Title value="a &amp; b"/>\n    <TempoTrack>\n      <Status value="true"/>\n'
            '      <Events>\n%s      </Events>\n    </TempoTrack>\n  </Song>\n</ZUZA>\n' % tempo).encode()


SEEDS = {
    "obj_file": {"groups-2000": lambda: obj_groups(2000), "usemtl-each-face-20000": lambda: obj_materials_per_face(20000)},
    "midi_file": {"tracks-2000": lambda: smf_tracks(2000)},
    "instrument_file": {"basedon-chain-4000": lambda: ins_chain(4000)},
    "svg_file": {
        "rects-into-scene-4000": lambda: b"\x00" + svg(4000, lambda i: '<rect x="%d" y="10" width="5" height="5"/>' % (i % 390)),
        "paths-into-drawing-4000": lambda: b"\x01" + svg(4000, lambda i: '<path d="M%d 10 h5 v5 h-5 z"/>' % (i % 390)),
        "squares-on-each-other": lambda: b"\x01" + svg(1, lambda i: '<path d="%s"/>' % ("M4 4 h12 v12 h-12 z " * 9000)),
        "long-path": lambda: b"\x01" + svg_long_path(20000),
        "deep-groups": lambda: b"\x00" + svg_deep_groups(120),
    },
    "musicxml_file": {
        "chord-of-800": lambda: musicxml(800, 1, 1),
        "parts-500-two-staves": lambda: musicxml(2, 500, 2),
    },
    "qe_obj_cell": {"prism-2000": lambda: qe_prism(2000), "pyramid-20000": lambda: qe_pyramid(20000),
                    "repeated-faces-4000": lambda: qe_repeats(4000)},
    "native_file": {"deep-sections-200": lambda: native_deep(200)},
    "rtf_process": {"deep-groups-5000": lambda: rtf_deep(5000), "tables-3000": lambda: rtf_tables(3000),
                    "binary-data": lambda: b"{\\rtf1 a\\bin400000 " + b"{}\\" * 133334 + b" b}"},
    "zuza_text_song": {"tracks-500-tempo-5000": lambda: zuza_text_song(500, 5000),
                       "notes-backwards-40000": lambda: zuza_text_phrase(40000)},
    "zuza_xml_song": {"tempo-20000": lambda: zuza_xml_song(20000)},
}


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    targets = sys.argv[2:] or sorted(SEEDS)
    for target in targets:
        for name, make in SEEDS.get(target, {}).items():
            folder = os.path.join(out, target)
            os.makedirs(folder, exist_ok=True)
            with open(os.path.join(folder, "large-" + name), "wb") as f:
                f.write(make())


if __name__ == "__main__":
    main()
