#!/usr/bin/env python3
"""The instrument templates drawn at build time: rsvg-convert renders every one, an XML parser
finds each named group the guitar and bass set-up needs (ids with "_" for blanks), the fret paths
and cross sections are compatible (equal path structure), four points per string, and the top
frets lie where equal temperament puts them: nut + L(1 - 2^(-n/12)).

    instrument_templates_check.py <resources folder>
"""
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

NS = "{http://www.w3.org/2000/svg}"
STRINGED = {"gtr_a_martin_00028ec.svg": 6, "gtr_a_classical.svg": 6, "gtr_e_fender_strat.svg": 6,
            "gtr_e_fender_tele.svg": 6, "gtr_e_gibson_lespaul.svg": 6, "gtr_e_ibanez_rg.svg": 6,
            "gtr_e_charvel_sandimas.svg": 6, "gtr_e_ibanez_rg7420.svg": 7, "gtr_e_ibanez_rg8.svg": 8,
            "gtr_e_jackson_dominion.svg": 6, "bss_e_fender_precision.svg": 4, "bss_e_fender_jazz.svg": 4,
            "bss_e_rickenbacker_4003.svg": 4, "gtr_e_tv_s.svg": 6, "gtr_e_tv_t.svg": 6}
PLAIN = ["ergo_hand_man.svg", "gtr_paths_spiral.svg", "gtr_paths_roundrect.svg", "gtr_paths_relative.svg",
         "gtr_paths_butterfly.svg", "gtr_paths_lion.svg", "gtr_paths_tiger.svg"]


def fail(msg):
    print("Failure: " + msg)
    sys.exit(1)


def groups(path):
    root = ET.parse(path).getroot()
    out = {}
    for g in root.iter(NS + "g"):
        out[g.get("id").replace("_", " ")] = [p.get("d") for p in g.iter(NS + "path")]
    return out


def structure(d):
    return re.sub(r"[-0-9.]+", "n", d)


def main(folder):
    for name in list(STRINGED) + PLAIN:
        path = os.path.join(folder, name)
        if not os.path.isfile(path):
            fail("missing template " + name)
        r = subprocess.run(["rsvg-convert", path], capture_output=True)
        if r.returncode != 0 or not r.stdout.startswith(b"\x89PNG"):
            fail("rsvg-convert refuses %s: %s" % (name, r.stderr.decode()))
    for name, strings in STRINGED.items():
        g = groups(os.path.join(folder, name))
        need = ["top body", "top headstock", "side body", "side headstock", "side fretboard", "side neck", "top neck",
                "top frets", "side dot notes"]
        for n in need:
            if n not in g:
                fail("%s lacks %s" % (name, n))
        if len(g["side pivot"]) != 1:
            fail("%s: exactly one side pivot, not %d" % (name, len(g["side pivot"])))
        for n in ("side angle neck", "side angle headstock"):
            if len(g[n]) != 2:
                fail("%s: two %s marks" % (name, n))
        frets = [structure(g["path fret %i" % i][0]) for i in range(24)]
        if len(set(frets)) != 1:
            fail("%s: fret paths of unequal structure" % name)
        for stem in ("cross fretboard", "cross neck"):
            sections = [structure(g[k][0]) for k in g if k.startswith(stem + " ")]
            if len(sections) < 4 or len(set(sections)) != 1:
                fail("%s: at least 4 compatible %s sections" % (name, stem))
        for s in range(1, strings + 1):
            for view in ("side", "top"):
                if len(g.get("%s string pts %i" % (view, s), [])) != 4:
                    fail("%s: four %s points for string %i" % (name, view, s))
            if "top dot notes %i" % s not in g:
                fail("%s lacks top dot notes %i" % (name, s))
        # Frets by equal temperament from the nut (the first string's second point, x).
        xs = [float(re.findall(r"[-0-9.]+", d)[0]) for d in g["top frets"]]
        nut = float(re.findall(r"[-0-9.]+", g["top string pts 1"][1])[0]) - 1.0
        scale = (xs[11] - nut) * 2.0  # the octave fret halves the string
        for n, x in enumerate(xs, start=1):
            expect = nut + scale * (1.0 - 2.0 ** (-n / 12.0))
            if abs(x - expect) > 0.01:
                fail("%s: fret %d at %.3f, equal temperament puts it at %.3f" % (name, n, x, expect))
    print("%d templates parse; the stringed ones hold their named groups and equal-tempered frets" % (len(STRINGED) + len(PLAIN)))


if __name__ == "__main__":
    main(sys.argv[1])
