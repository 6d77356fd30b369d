#!/usr/bin/env bash
# The GL wrappers in the running program under Xvfb. First start: the log (asked for on standard
# error, QUIRABELLE_LOG_TO_STDERR) reports the GL version and the frame-buffer objects once. Second
# start, from a copy of the resources whose "is_light_03.frag" does not compile: the log names that
# file once, the view still shows the slide's frame, File > Export > Image (the save panel answered
# by QUIRABELLE_PANEL_SCRIPT) writes a PNG that python3-pil reads and that is not of one colour,
# and the view shows its frame after it: the off-screen drawing bound the view's own frame buffer
# back.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/frame_lib.sh"
export QUIRABELLE_LOG_TO_STDERR=1

resources=$(cd "$(dirname "$app")/../resources" && pwd)
[ -f "$resources/is_light_03.frag" ] || fail "no built resources beside the program: $resources"

# ---- The start-up report
answers=()
start
frame=$(await_frame "$win") || fail "at start-up the view does not show the slide's 3D frame: $frame"
await_start "quirabelle: OpenGL Version = "
await "quirabelle: Yes! ARB_framebuffer_object is supported."
[ "$(grep -c '^quirabelle: OpenGL Version = ' "$log")" = 1 ] || fail "the GL version was reported more than once"
grep -q 'Error in openening file\|Failed to link program' "$log" && fail "a shader of our own was refused"
quit_by_close_box
echo "start-up reported: $(grep -m1 '^quirabelle: OpenGL Version = ' "$log" | cut -c13-)"

# ---- A broken shader
cp -r "$resources" "$work/resources"
printf '#version 120\nvoid main() { gl_FragColor = notDeclaredAnywhere; }\n' > "$work/resources/is_light_03.frag"
export QUIRABELLE_RESOURCES="$work/resources"
png="$work/Exported.png"
answers=("$work/Lesson.lesson" "$png")
start
frame=$(await_frame "$win") || fail "with a broken shader the view does not show the slide's 3D frame: $frame"
await_start "quirabelle: OpenGL Version = "
named=$(grep -c 'is_light_03\.frag' "$log" || true)
[ "$named" = 1 ] || fail "the broken shader file was named $named times, not once"
menu Right Right Return                     # Create > Slide
await "create(slide,0) ...OK"
frame=$(await_frame "$win") || fail "after Create > Slide the view does not show the slide's 3D frame: $frame"
# File > Export (the eighth row) > Image (its fourth row).
menu Down Down Down Down Down Down Down Down Right Down Down Down Return
await_start "panel save \"Export File\""
await_start "file(export,image) "
grep -qxF -- "file(export,image) ...OK" "$log" || fail "the export did not succeed"
[ -s "$png" ] || fail "no picture was written"
frame=$(await_frame "$win") || fail "after the export the view does not show the slide's 3D frame: $frame"
named=$(grep -c 'is_light_03\.frag' "$log" || true)
[ "$named" = 1 ] || fail "by the end the broken shader file was named $named times, not once"
quit_by_close_box

colours=$(/usr/bin/python3 - "$png" <<'PY'
import sys
from PIL import Image
im = Image.open(sys.argv[1])
im.load()
print(len(set(im.convert("RGB").getdata())), im.size[0], im.size[1])
PY
) || fail "python3-pil cannot read the exported picture"
read -r n width height <<<"$colours"
[ "$n" -gt 1 ] || fail "the exported ${width}x${height} picture is of one colour"
echo "with is_light_03.frag broken: named once, the frame shown before and after an export of ${width}x${height} in $n colours"
