#!/usr/bin/env bash
# File > Save after Edit > Undo and after Edit > Redo writes the slide's card picture and preview as
# the saves before the step and after it wrote them, byte for byte (cmp), and takes their blurs
# from the ones it made before instead of blurring the same page again (the program's log says
# so, QUIRABELLE_LOG_TO_STDERR), in the running program under Xvfb at 1280 x 800. A lesson is set
# up on Title + Guitar by Choose; then Create > Cell > Text and File > Save, Edit > Undo and File > Save,
# Edit > Redo and File > Save. The cards before the step, after it and after the Undo are read
# against the slide's File > Export > Image (slide_pictures_check.py, PIL); the export after the
# Undo leaves Edit > Redo as it was (it once emptied what could be redone, as an edit does).
set -euo pipefail
export QUIRABELLE_LOG_TO_STDERR=1
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$(readlink -f "$1")
closer=$(readlink -f "$2")
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"
. "$(dirname "$0")/slides_lib.sh"
here="$(cd "$(dirname "$0")" && pwd)"
check="$here/slide_pictures_check.py"

song="$work/Kept.lesson"
answers=("$song" "$work/export-1.png" "$work/export-2.png" "$work/export-3.png")
exports=0
kept_line=": the result kept from the same picture is used"
kept() { grep -cF -- "$kept_line" "$log" || true; }
said=()

menubar=""
# cards NAME WHAT: the slide's card pictures, each the slide's page, kept as $work/NAME.
cards() {
  local f verdict
  settle
  settle
  export_image
  mkdir -p "$work/$1"
  for f in "$song"/Slide/*.xim; do
    [ -f "$f" ] || fail "$2: the save left no card in Slide/"
    verdict=$(/usr/bin/python3 "$check" xim "$f" "$work/export-$exports.png" "$menubar") || fail "$2: ${verdict#Failure: }"
    cp "$f" "$work/$1/"
  done
}
# same_cards NAME WHAT WHEN: the cards are byte for byte those kept as $work/NAME (saved WHEN).
same_cards() {
  local f
  for f in "$work/$1"/*.xim; do
    cmp -s "$f" "$song/Slide/${f##*/}" || fail "$2: Slide/${f##*/} differs from the one saved $3"
  done
}
edit_step() {
  menu Right "$@"
  settle
}

keep_setup_panel=1 start
xdotool windowsize --sync "$win" 1280 800
press_setup_panel 190 240   # the templates' first tile, Title + Guitar
settle
choose_and_await_save
shot menubar
menubar=$(convert "$work/menubar.ppm" -crop "1x1+640+10" -depth 8 txt:- | sed -n 's/^0,0: (\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p')
show_3d_frame
save_by_menu
cards start "the set-up"

menu Right Right Down Down Down Down Down Down Down Down Right Down Return   # Create > Cell > Text
await "create(moviecell,text) ...OK"
settle
save_by_menu
cards step "File > Save after Create > Cell > Text"
for f in "$work"/start/*.xim; do
  cmp -s "$f" "$song/Slide/${f##*/}" && fail "Slide/${f##*/} after Create > Cell > Text is the one before it"
done

before=$(kept)
edit_step Return          # Edit > Undo
save_by_menu
same_cards start "File > Save after Edit > Undo" "before the step"
undone=$(kept)
[ "$undone" -gt "$before" ] || fail "File > Save after Edit > Undo blurred the page again (no \"$kept_line\" in the log)"
said+=("File > Save after Edit > Undo: the cards as before the step, $((undone - before)) blurs taken as made before")
cards undone "File > Save after Edit > Undo"

edit_step Down Return     # Edit > Redo
redo=$(grep '^menubar "Edit"' "$log" | tail -n 1)
case "$redo" in *"Can't Redo"* | "") fail "after File > Export > Image the Edit menu offers nothing to redo: $redo" ;; esac
said+=("File > Export > Image after the Undo: Edit > Redo still offered")
save_by_menu
same_cards step "File > Save after Edit > Redo" "after the step"
redone=$(kept)
[ "$redone" -gt "$undone" ] || fail "File > Save after Edit > Redo blurred the page again (no \"$kept_line\" in the log)"
said+=("File > Save after Edit > Redo: the cards as after the step, $((redone - undone)) blurs taken as made before")

quit_by_close_box
printf 'PASS: %s\n' "${said[@]}"
