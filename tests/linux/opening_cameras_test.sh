#!/usr/bin/env bash
# While a lesson opens, each slide is drawn with its own camera, in the running program under Xvfb
# at 1280 x 800 with the real progress sheets ("Reading project...", "Generating ...") and their
# event loops (QUIRABELLE_REAL_LOOPS). The lesson holds two guitar slides whose scenes' cameras stand
# apart (the tree's Play lesson with its camera moved, and a copy of its slide with a scene of its
# own and another camera), the second one shown; it is opened twice: by its name at the start, and
# by File > Open from a session showing its new project in the 3D frame. The trace says every frame
# the view is asked for while a command's own loop runs and the first 3D frame drawn after it (the
# slide whose page it showed, the slide whose scene and camera it drew, the camera's pose): a frame
# drawn during the open fails when it shows a slide with another slide's scene, or a slide of the
# lesson with a camera other than the one its scene file holds (read with xmllint); the first 3D
# frame after the open must be the shown slide with its own camera, and that frame, as the window
# shows it, the slide's own File > Export > Image (opening_cameras_check.py, PIL).
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$(readlink -f "$1")
closer=$(readlink -f "$2")
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"
here="$(cd "$(dirname "$0")" && pwd)"
export QUIRABELLE_REAL_LOOPS=1

# ---- The lesson: slide 1 the Play lesson's, slide 2 its copy with a scene of its own ----
song="$work/Two.lesson"
cp -r "$here/data/Play.lesson" "$song"
rm -f "$song"/Slide/*.xim
second_slide=5a1dc0de-0000-4000-8000-000000000002
second_scene=5a1dc0de-0000-4000-8000-000000000003
first_scene=$(xq "$song/Slide/Slide00.xli" 'string(/slide/@refgeometry)')
sed "s/refgeometry=\"$first_scene\"/refgeometry=\"$second_scene\"/" "$song/Slide/Slide00.xli" >"$song/Slide/Slide01.xli"
# Each camera stands where no new guitar scene puts its own: the first from the left and lower,
# the second from the other side, higher and nearer.
camera_at() { sed "s/<camera name=\"Camera02\" \(.*\) pos=\"[^\"]*\"/<camera name=\"Camera02\" \1 pos=\"$1, 1.000\"/" "$2"; }
camera_at "90.0, 160.0, -40.0" "$song/Geometry/Instrument01.xob" >"$song/Geometry/Instrument02.xob"
camera_at "-140.0, 120.0, 90.0" "$here/data/Play.lesson/Geometry/Instrument01.xob" >"$song/Geometry/Instrument01.xob"
/usr/bin/python3 - "$song/index.xml" "$second_slide" "$second_scene" <<'EOF'
import sys
import xml.etree.ElementTree as ET

path, slide, scene = sys.argv[1:4]
tree = ET.parse(path)
project = tree.getroot()
entries = project.findall("mediaentry")
first = next(e for e in entries if e.get("media") == "slide")
geometry = next(e for e in entries if e.get("media") == "geometry")
copy = ET.fromstring(ET.tostring(first))
copy.set("uuid", slide)
copy.set("path", "Slide/Slide01.xli")
project.insert(list(project).index(first) + 1, copy)
copy = ET.fromstring(ET.tostring(geometry))
copy.set("uuid", scene)
copy.set("path", "Geometry/Instrument02.xob")
project.append(copy)
project.set("targetmediaentryref", slide)
# The lesson opens on its 3D frame, which the last of the open's loops shows.
project.set("workfloatingbox", "3")
tree.write(path, xml_declaration=True, encoding="UTF-8")
EOF
# pose N: slide N's camera as its scene file holds it, "x y z" of its position.
pose() {
  local pos
  pos=$(xq "$(scene_file "$song" "$1")" 'string((//camera)[1]/@pos)')
  awk -F', *' '{ printf "%.3f %.3f %.3f\n", $1, $2, $3 }' <<<"$pos"
}
pose1=$(pose 1)
pose2=$(pose 2)
[ "$pose1" != "$pose2" ] || fail "the fixture's two slides have one camera ($pose1)"
declare -A file_pose=(["$song/Slide/Slide00.xli"]="$pose1" ["$song/Slide/Slide01.xli"]="$pose2")

# judge_frame LINE: the trace's frame line, as "page P, scene S, camera (x, y, z) -> ..." after its
# colon (P and S the slides' files); sets page to the page's file and fails when its scene is
# another slide's, or when a slide of the lesson shows with a camera other than its scene file's.
# The project shown before the lesson has no files to read: its slide must be drawn with its own
# scene.
judge_frame() {
  local line=$1 scene pos
  page=$(sed -n 's/.*: page "\([^"]*\)", scene .*/\1/p' <<<"$line")
  scene=$(sed -n 's/.*, scene "\([^"]*\)", camera .*/\1/p' <<<"$line")
  pos=$(sed -n 's/.*, camera (\([^)]*\)) -> .*/\1/p' <<<"$line" | tr -d ',')
  [ -n "$page" ] && [ -n "$scene" ] && [ -n "$pos" ] || fail "a frame line names no page, scene or camera: $line"
  [ "$scene" = "$page" ] || fail "a frame shows $page with the scene and camera of $scene: $line"
  [ -n "${file_pose[$page]:-}" ] || return 0
  awk -v a="$pos" -v b="${file_pose[$page]}" 'BEGIN { split(a, p, " "); split(b, q, " ");
      for (i = 1; i <= 3; i++) if (p[i] - q[i] > 0.01 || q[i] - p[i] > 0.01) exit 1 }' ||
    fail "a frame shows $page with the camera at ($pos), where its scene file holds (${file_pose[$page]}): $line"
}

# judge_open HOW OK: the frames asked for during the open (from its first progress sheet to its
# feedback line OK) and the first 3D frame after it; says what they were.
judge_open() {
  local how=$1 ok=$2 line held=0 drawn=0 first
  show_3d_frame
  settle
  shot "opened-$how"
  grep -q '^progress "" "Generating ' "$log" || fail "$how: the open showed no \"Generating ...\" sheet"
  while IFS= read -r line; do
    case $line in
      *": held") held=$((held + 1)) ;;
      *) judge_frame "$line"; drawn=$((drawn + 1)) ;;
    esac
  done < <(sed -n "/^progress \"\" \"Reading project/,/^$ok\$/p" "$log" | grep '^frame within a loop: ' || true)
  # The first 3D frame drawn after the open's loops (the work box switched to it if need be): the
  # shown slide, with its own camera.
  first=$(sed -n "/^$ok\$/,\$p" "$log" | grep -m1 '^frame after a loop: page ' || true)
  [ -n "$first" ] || fail "$how: no 3D frame was drawn after the open"
  judge_frame "$first"
  [ "$page" = "$song/Slide/Slide01.xli" ] || fail "$how: the first 3D frame after the open shows $page, not the shown Slide/Slide01.xli: $first"
  said+=("$how: $held frames held and $drawn drawn within the open's loops, each slide with its own camera; the first 3D frame after it: slide 2, its camera ($pose2)")
}
said=()

# ---- Opened by its name at the start, as from the file manager (the lesson opens on its 3D frame) ----
answers=()
start "$song"
await "file(open,$song) ...OK"
judge_open "by name" "file(open,${song//\//\\/}) \\.\\.\\.OK"
quit_by_close_box

# ---- By File > Open, from a session that shows its new project in the 3D frame ----
answers=("$song" "$work/export.png")
start
xdotool windowsize --sync "$win" 1280 800
show_3d_frame
menu Down Down Return                       # File > Open...
await "file(open,0) ...OK"
judge_open "File > Open" "file(open,0) \\.\\.\\.OK"

# ---- The 3D frame against the slide's own File > Export > Image ----
menu Down Down Down Down Down Down Down Down Right Down Down Down Return   # File > Export > Image
wait_until "File > Export > Image to write export.png" test -s "$work/export.png"
[ -z "${QV_SHOT_DIR:-}" ] || cp "$work/export.png" "$QV_SHOT_DIR/$(basename "$0" .sh)-export.png"
read -r fx fy fw fh <<<"$(box_place 3)"
[ -n "$fx" ] || fail "the 3D frame is not shown"
verdict=$(/usr/bin/python3 "$here/opening_cameras_check.py" "$work/opened-File > Open.ppm" "$fx" "$fy" "$fw" "$fh" "$work/export.png") ||
  fail "the 3D frame after File > Open: ${verdict#Failure: }"
quit_by_close_box
printf '%s\n' "${said[@]}" "$verdict"
