#!/usr/bin/env bash
# What a teacher types into the new project's title slide, in the running program under Xvfb. A
# double click on the template's "Subtitle" selects that placeholder, so the keys typed replace it
# ("Hi", not "SubtitleHi"); typed over again, quotes and angle brackets ("Say "hi" <now>") stay on
# the page and in the saved slide file, which xmllint reads as well-formed XML holding that text.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"

own_home
start_saved_lesson
show_3d_frame
slide=$(slide_file "$song" 1)
subtitle() { xq "$slide" 'string(/slide/moviecanvas/moviecell[2]/@text)'; }
[ "$(subtitle)" = "Subtitle" ] || fail "the title slide's second cell reads \"$(subtitle)\", not Subtitle"
# The subtitle's middle: the template's box (the page's middle, 0.4 to 0.5 of its height from its
# foot) on the page the 3D frame centres.
read -r fx fy fw fh <<<"$(box_place 3)"
sx=$((fx + fw / 2)); sy=$((fy + fh * 566 / 1000))

xdotool mousemove --window "$win" "$sx" "$sy" click --repeat 2 --delay 80 1
settle
xdotool type "Hi"
xdotool key Escape
await "textedit(change_text,0) ...OK"
save_by_menu
[ "$(subtitle)" = "Hi" ] || fail "the keys typed after a double click on the placeholder gave \"$(subtitle)\", not Hi"

typed='Say "hi" <now>'
xdotool mousemove --window "$win" "$sx" "$sy" click --repeat 2 --delay 80 1
settle
xdotool key ctrl+a
xdotool type --delay 20 "$typed"
xdotool key Escape
await_times "textedit(change_text,0) ...OK" 2
shot marks
save_by_menu
xmllint --noout "$slide" 2>"$work/lint" || fail "the saved slide file is no well-formed XML: $(head -c 300 "$work/lint")"
[ "$(subtitle)" = "$typed" ] || fail "the text typed as \"$typed\" was saved as \"$(subtitle)\""
quit_by_close_box
echo "the subtitle's placeholder was replaced by \"Hi\", and \"$typed\" was kept whole in the saved slide file"
