#!/usr/bin/env python3
"""Compares two saved lessons file by file, the XML ones (index.xml, slides, scenes, notations) as
trees parsed by xml.etree: the same elements in the same order, with the same attributes and text.
Left out are the previews the program draws of its documents (".xim" and QuickLook), written
whenever it gets to them, the index's record of the window's view at the save (its view states and
work box), and the place of a light that places itself ("autoposition"), which follows whatever
camera last drew the scene (a slide's preview among them). Prints what differs and exits 1, or prints the number of files alike."""
import os
import sys
import xml.etree.ElementTree as ET

XML = {".xml", ".xli", ".xob", ".xno"}


def files(root):
    found = {}
    for folder, _, names in os.walk(root):
        for name in names:
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, root)
            if name.endswith(".xim") or relative.startswith("QuickLook"):
                continue
            found[relative] = path
    return found


def left_out(element, key):
    if element.tag == "project" and key in ("viewstates", "workfloatingbox"):
        return True
    return element.tag == "light" and key == "pos" and element.attrib.get("autoposition") == "true"


def first_difference(a, b, where):
    if a.tag != b.tag:
        return "%s: <%s> then <%s>" % (where, a.tag, b.tag)
    for key in sorted(set(a.attrib) | set(b.attrib)):
        if left_out(a, key):
            continue
        if a.attrib.get(key) != b.attrib.get(key):
            return "%s <%s> %s=%r then %r" % (where, a.tag, key, a.attrib.get(key), b.attrib.get(key))
    if (a.text or "").strip() != (b.text or "").strip():
        return "%s <%s> text %r then %r" % (where, a.tag, a.text, b.text)
    ca, cb = list(a), list(b)
    for n, (x, y) in enumerate(zip(ca, cb)):
        found = first_difference(x, y, "%s/%s[%d]" % (where, x.tag, n))
        if found:
            return found
    if len(ca) != len(cb):
        return "%s <%s> has %d children then %d" % (where, a.tag, len(ca), len(cb))
    return None


before, after = files(sys.argv[1]), files(sys.argv[2])
problems = ["%s is gone" % f for f in sorted(set(before) - set(after))]
problems += ["%s appeared" % f for f in sorted(set(after) - set(before))]
for name in sorted(set(before) & set(after)):
    if os.path.splitext(name)[1] not in XML:
        continue
    found = first_difference(ET.parse(before[name]).getroot(), ET.parse(after[name]).getroot(), name)
    if found:
        problems.append(found)
if problems:
    print("; ".join(problems[:8]))
    sys.exit(1)
print("%d files alike" % len(before))
