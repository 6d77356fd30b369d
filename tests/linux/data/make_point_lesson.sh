#!/usr/bin/env bash
# Makes tests/linux/data/Point.lesson from Surface.lesson: the same slide and scene (camera on the
# z axis looking at the origin), with the surface replaced by one red point item at the origin.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$here/Point.lesson"
cp -r "$here/Surface.lesson" "$here/Point.lesson"
scene="$here/Point.lesson/Geometry/Scene.xob"
point='    <point hint="Normal" visible="true" colorindex="2" point_type="0" style="8" i="1" j="1" pos="0.000, 0.000, 0.000, 1.000" u="0.000000" w="0.000000" nchannels="0" />'
grep -q '^    <surface ' "$scene"
awk -v point="$point" '/^    <surface / { print point; next } { print }' "$scene" > "$scene.new"
mv "$scene.new" "$scene"
