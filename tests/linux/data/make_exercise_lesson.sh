#!/usr/bin/env bash
# Makes tests/linux/data/ExerciseSteps.lesson from FrameMeshes.lesson: the same slide and page, its
# one exercise step replaced by two, and its two picture cells filled flat, the left one red and
# recorded by the first step, the right one blue and recorded by the second (each cell's "exstepref"
# is the uuid of its step's exercise cell).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$here/ExerciseSteps.lesson"
cp -r "$here/FrameMeshes.lesson" "$here/ExerciseSteps.lesson"
/usr/bin/python3 - "$here/ExerciseSteps.lesson/Slide/Slide00.xli" <<'PY'
import re
import sys

path = sys.argv[1]
text = open(path, encoding="utf-8").read()
uuids = ["6f1c2a52-9d3e-4b8a-a1f0-3c5e7d9b1a01", "6f1c2a52-9d3e-4b8a-a1f0-3c5e7d9b1a02"]
colours = ["1.000, 0.000, 0.000, 1.000", "0.000, 0.000, 1.000, 1.000"]
cells = re.findall(r"^        <moviecell .*$", text, re.M)
assert len(cells) == 2, "the fixture has two picture cells"
for cell, uuid, colour in zip(cells, uuids, colours):
    new = cell.replace('exercisegenerated="false"', 'exercisegenerated="true" exstepref="%s"' % uuid, 1)
    new = re.sub(r'fill_fill="\d"', 'fill_fill="1"', new, count=1)
    new = re.sub(r'color_fill="[^"]*"', 'color_fill="%s"' % colour, new, count=1)
    text = text.replace(cell, new, 1)
step = re.search(r"^    <exstep [^>]*>\n    </exstep>\n", text, re.M)
assert step, "the fixture has one exercise step"
head = step.group(0).split("\n")[0]
steps = ""
for uuid in uuids:
    steps += head + "\n"
    steps += ('        <excell name="Movie Image" script="Enter script here." extarget="0" createdslidecell="1" '
              'slidetable="0" uuid="%s" />\n' % uuid)
    steps += "    </exstep>\n"
text = text.replace(step.group(0), steps, 1)
open(path, "w", encoding="utf-8").write(text)
PY
