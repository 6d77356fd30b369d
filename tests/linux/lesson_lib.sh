# Helpers of the front-end scripts that read the files of a saved lesson: sourced after
# frontend_lib.sh. The files are read with xmllint, an outside XML parser, never with our reader.

# xq FILE XPATH: prints the XPath expression's value (a count, a string) as xmllint computes it.
xq() {
  xmllint --xpath "$2" "$1" 2>/dev/null || true
}

# The slide file an index entry names: slide_file LESSON N prints the path of the Nth slide entry.
slide_file() {
  local path
  path=$(xq "$1/index.xml" "string((/project/mediaentry[@media='slide'])[$2]/@path)")
  [ -n "$path" ] || fail "index.xml of $1 names no slide $2"
  printf '%s/%s\n' "$1" "$path"
}

# The scene file (Geometry/InstrumentNN.xob) of a slide: scene_file LESSON N prints the path of the
# entry the Nth slide's file names as its scene.
scene_file() {
  local uuid path
  uuid=$(xq "$(slide_file "$1" "$2")" "string(/*/@refgeometry)")
  path=$(xq "$1/index.xml" "string(/project/mediaentry[@uuid='$uuid']/@path)")
  [ -n "$path" ] || fail "the index of $1 names no scene of slide $2 ($uuid)"
  printf '%s/%s\n' "$1" "$path"
}

# File > Save, the fourth item of the File menu, waiting for its feedback line to be added and for
# the program's report that its files are written: the files read after it are the save's.
save_by_menu() {
  local saves
  # Counted once what came before has answered: Edit > Undo and Redo answer with the feedback as
  # it stands, after a save that save's line once more, and a count made before it lands took that
  # line for this save's (the script then read the slide the undo had not yet been saved into).
  settle
  saves=$(grep -cxF -- "file(save,0) ...OK" "$log" || true)
  menu Down Down Down Down Return
  wait_until "File > Save to succeed (its feedback line added)" log_has_times "file(save,0) ...OK" $((saves + 1))
  await_saves_written
}

# snapshot NAME: File > Save, then the lesson's files as $work/NAME once the program reported them
# written, but for the pictures of the slides' cards (.xim) and of the lesson (QuickLook), drawn
# when they show (a card's into a file of its own written aside and renamed, at any frame), and for
# the attributes of the index named in snapshot_view_attributes (what it keeps of the view and the
# selection; viewstates and targetforio unless a script names more). A temporary other than a
# picture's still there after the report is a save that said its files were written too soon.
snapshot_view_attributes=(viewstates targetforio)
snapshot() {
  local left attribute
  save_by_menu
  left=$(cd "$song" && find . -name '*~write*' ! -name '*.xim' ! -path './QuickLook/*')
  [ -z "$left" ] || fail "File > Save reported its files written with temporaries still there: $(echo $left)"
  rm -rf "${work:?}/$1"
  mkdir -p "$work/$1"
  # Copied file by file: a card's picture may be written aside and renamed in the folder meanwhile.
  (cd "$song" && find . -type d ! -path ./QuickLook ! -path './QuickLook/*' -print0 | (cd "$work/$1" && xargs -0 mkdir -p))
  (cd "$song" && find . -type f ! -name '*.xim' ! -name '*~write*' ! -path './QuickLook/*' -print0 |
    xargs -0 -r cp --preserve=mode --parents -t "$work/$1")
  for attribute in "${snapshot_view_attributes[@]}"; do
    sed -i "s/ $attribute=\"[^\"]*\"//" "$work/$1/index.xml"
  done
}

# Starts the application on its new "Untitled" project and saves it at once as $song (the save
# panel answered with it), the rest of the script of answers following; sets song, pid and win.
start_saved_lesson() {
  song="$work/Song.lesson"
  answers=("$song" "$@")
  start
  save_by_menu
}

# Starts the application on its new "Untitled" project and sets its slide up through the set-up
# panel the session starts with: the reference sound tests/linux/data/Tone.wav (through the panel's
# browse button) and Choose, which saves the lesson as $song; the rest of the script of answers
# follows. A file dropped or added on a slide not set up would open the panel instead of joining
# the lesson. Sets song, pid and win.
start_set_up_lesson() {
  song="$work/Song.lesson"
  cp "$(dirname "${BASH_SOURCE[0]}")/data/Tone.wav" "$work/Tone.wav"
  answers=("$work/Tone.wav" "$song" "$@")
  keep_setup_panel=1 start
  press_setup_panel 287 100   # the reference media's browse button
  await_start 'panel open "Select Reference Movie or Audio" '
  choose_in_setup_panel
  wait_until "Choose to save the set-up lesson" log_has_times "file(save,0) ...OK" 1
  wait_until "the set-up panel to close after its Choose" box_hidden 9
}
