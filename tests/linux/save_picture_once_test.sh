#!/usr/bin/env bash
# A File > Save after the window showed the slide draws and writes the slide's card picture once,
# and the set-up panel's Choose, whose save comes before the page is laid out, has it drawn again
# once a frame showed the page; either picture is the slide's page, in the running program under
# Xvfb at 1280 x 800. A lesson is set up on Title + Guitar by Choose; then Create > Bar and File >
# Save, twice. The writes of the lesson's Slide/*.xim are counted by inotifywait (each written
# aside and renamed into place): each File > Save one, where it wrote two, the
# second a copy of the first drawn after the next frame. Every card is read against the slide's
# File > Export > Image after each step (slide_pictures_check.py, PIL).
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$(readlink -f "$1")
closer=$(readlink -f "$2")
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"
. "$(dirname "$0")/slides_lib.sh"
here="$(cd "$(dirname "$0")" && pwd)"
check="$here/slide_pictures_check.py"

song="$work/Once.lesson"
answers=("$song" "$work/export-1.png" "$work/export-2.png" "$work/export-3.png")
exports=0

# Every file written and renamed below the work folder, one line each, from before the lesson is made.
inotifywait -q -m -r -e close_write -e moved_to --format '%e %w%f' "$work" >"$work/writes" 2>/dev/null &
watcher=$!
trap 'kill "$watcher" 2>/dev/null || true' EXIT
wait_until "inotifywait to watch the work folder" test -e "$work/writes"
# A card is written aside (NAME.~write.xim) and renamed into place: one rename, one picture.
cards_written() { grep -cE '^MOVED_TO .*/Once\.lesson/Slide/[^/~]+\.xim$' "$work/writes" || true; }
# writes_settle: frames drawn after what came before (a picture drawn again after a frame is in).
writes_settle() {
  settle
  settle
}

menubar=""
cards_are_the_page() {
  local what=$1 f verdict
  export_image
  for f in "$song"/Slide/*.xim; do
    [ -f "$f" ] || fail "$what: the save left no card in Slide/"
    verdict=$(/usr/bin/python3 "$check" xim "$f" "$work/export-$exports.png" "$menubar") || fail "$what: ${verdict#Failure: }"
    said+=("$what: $verdict")
  done
}
said=()

keep_setup_panel=1 start
xdotool windowsize --sync "$win" 1280 800
press_setup_panel 190 240   # the templates' first tile, Title + Guitar
settle
choose_and_await_save
writes_settle
shot menubar
menubar=$(convert "$work/menubar.ppm" -crop "1x1+640+10" -depth 8 txt:- | sed -n 's/^0,0: (\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p')
said+=("the set-up: the card written $(cards_written) times by Choose and the frames after it")
show_3d_frame
cards_are_the_page "the set-up"

for step in 1 2; do
  bars=$(grep -cxF "create(roman,0) ...OK" "$log" || true)
  menu Right Right Down Down Down Return   # Create > Bar
  wait_until "Create > Bar $step to answer" log_has_times "create(roman,0) ...OK" $((bars + 1))
  writes_settle
  before=$(cards_written)
  save_by_menu
  writes_settle
  after=$(cards_written)
  [ $((after - before)) = 1 ] ||
    fail "File > Save $step after Create > Bar wrote the card $((after - before)) times, not once"
  cards_are_the_page "File > Save $step"
done

quit_by_close_box
printf 'PASS: %s\n' "${said[@]}"
