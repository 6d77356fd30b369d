#!/usr/bin/env bash
# Undo and Redo of the set-up panel's Choose, in the running program under Xvfb, for every kind of
# file the panel brings a slide. A lesson set up (its reference sound, Choose saving it), then two
# slides, each by Create > Slide and a file dropped on the window (qv_xdnd_drop), which opens the
# set-up panel holding it, more files dropped while the panel shows, and Choose:
#   - slide 2: a MusicXML score (checked by MuseScore first), a picture, then a Guitar Pro tab
#     (our generator's), which the panel refuses with an alert naming it, since its score slot
#     holds the score already; the reference movie (ffmpeg's) through the panel's browse button;
#   - slide 3: the tab, a sound of sox's as the reference and two pictures.
# Once a dropped file that came while the panel showed waited where Choose never read it: the
# picture and the sound were lost. File > Save writes the lesson; Edit > Undo four times (each
# set-up and each new slide) and Edit > Redo four times bring both slides back, and File > Save
# then writes the lesson's index, the slides, their sound (the MIDI and the render playback reads)
# and every file they name byte for byte as they were saved before the undos (cmp). The redo once
# brought a slide back with its template's blank staff and none of the chosen files; and the
# slides' MIDI, made while they were shown undone, was kept by the save without the score's notes.
# Every file of the lesson but its QuickLook picture is compared, the slides' scenes too: the
# frames drawn between the undos and the redos once moved the scenes' self-placing light by 1e-5
# in their saved files. And the template's blank staff a score replaced stays out of the lesson,
# after the set-up as after the redo: it once stayed, named by a track of the slide.
# With "save-between" as a fourth argument the lesson is also saved by File > Save after the undos,
# as a teacher saves what she sees: the redos then bring back files that save wrote the lesson
# without, and the save after them writes every one byte for byte again, with no alert (the redo
# once brought the slides back without their sound, Audio/Take.wav, and said nothing: the save had
# emptied the redo history). Then a picture dropped on the set-up slide (no step of the history)
# stays through the undo of the set-up before it, a save and the redo; and a redo whose files are
# gone from an emptied Trash names them in one alert.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
dropper=$3
between=${4:-}
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"

mkdir -p "$work/drag"
score="$work/drag/Tune.musicxml"
cat > "$score" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<score-partwise version="3.0">
  <part-list><score-part id="P1"><part-name>Tune</part-name><score-instrument id="P1-I1"><instrument-name>Guitar</instrument-name></score-instrument></score-part></part-list>
  <part id="P1">
    <measure number="1">
      <attributes><divisions>1</divisions><key><fifths>1</fifths></key>
        <time><beats>3</beats><beat-type>4</beat-type></time><clef><sign>G</sign><line>2</line></clef></attributes>
      <note><pitch><step>G</step><octave>4</octave></pitch><duration>1</duration><type>quarter</type></note>
      <note><pitch><step>B</step><octave>4</octave></pitch><duration>1</duration><type>quarter</type></note>
      <note><pitch><step>D</step><octave>5</octave></pitch><duration>1</duration><type>quarter</type></note>
    </measure>
    <measure number="2">
      <note><pitch><step>F</step><alter>1</alter><octave>5</octave></pitch><duration>2</duration><type>half</type></note>
      <note><pitch><step>E</step><octave>5</octave></pitch><duration>1</duration><type>quarter</type></note>
    </measure>
  </part>
</score-partwise>
XML
QT_QPA_PLATFORM=offscreen mscore3 -o "$work/Tune.pdf" "$score" >/dev/null 2>&1 && [ -s "$work/Tune.pdf" ] ||
  fail "MuseScore does not read the score fixture"
movie="$work/drag/Clip.mov"
ffmpeg -v error -y -f lavfi -i testsrc=s=160x120:r=10:d=4 -f lavfi -i "sine=f=440:d=4" -c:v libx264 -pix_fmt yuv420p \
  -c:a aac -shortest "$movie" || fail "ffmpeg made no movie"

tab="$work/drag/Tab.gp4"
/usr/bin/python3 "$(dirname "$0")/../generic/data/guitarpro/gen.py" scale.gp4 "$tab" || fail "the generator wrote no tablature"
sound="$work/drag/Take.wav"
sox -n -r 44100 -c 2 "$sound" synth 3 sine 330 2>/dev/null || fail "sox made no sound"
for picture in Photo:red-blue Sketch:green-yellow Plan:white-black; do
  convert -size 64x48 "gradient:${picture#*:}" "PNG24:$work/drag/${picture%%:*}.png" || fail "convert made no picture"
done

start_set_up_lesson "$movie"
slides=0
# new_slide_dropping FILE...: Create > Slide, the first file dropped opens the set-up panel
# holding it, and the others are dropped while it shows.
new_slide_dropping() {
  menu Right Right Return                   # Create > Slide
  slides=$((slides + 1))
  await_times "create(slide,0) ...OK" "$slides"
  settle
  drop_on_window "$1"
  wait_until "the set-up panel to show with the dropped $1" box_shown 9
  shift
  for file in "$@"; do drop_on_window "$file"; done
}
# entry_of SLIDE ATTRIBUTE: the path, in the lesson, of the entry the slide's attribute names.
entry_of() {
  local uuid
  uuid=$(xq "$1" "string(/slide/@$2)")
  [ -z "$uuid" ] || xq "$song/index.xml" "string(//mediaentry[@uuid='$uuid']/@path)"
}
# holds SLIDE ATTRIBUTE PATH: the slide's attribute names the entry at that path (none for "").
holds() {
  [ "$(entry_of "$1" "$2")" = "$3" ] && return 0
  fail "Choose did not give $(basename "$1") \"$3\" as its $2; the slide names: $(grep -o ' ref[a-z0-9]*="[^"]*"' "$1" | tr '\n' ' '); the index: $(grep -o '<mediaentry[^>]*path="[^"]*"' "$song/index.xml" | grep -o 'uuid="[^"]*"\|path="[^"]*"' | tr '\n' ' ')"
}
# no_stray_staves: every notation of the lesson is a slide's, no track of a slide plays an entry
# the lesson lacks, and the Notation folder holds the files of its entries alone.
no_stray_staves() {
  local slide named uuid file
  named=$(for slide in "$song"/Slide/*.xli; do xq "$slide" "string(/slide/@refnotation)"; echo; done)
  for uuid in $(xq "$song/index.xml" "//mediaentry[@media='notation']/@uuid" | grep -o '[0-9a-f-]\{36\}'); do
    grep -qx "$uuid" <<<"$named" ||
      fail "$1: the lesson keeps $(xq "$song/index.xml" "string(//mediaentry[@uuid='$uuid']/@path)"), a notation no slide names"
  done
  for uuid in $(grep -ho 'mediaentryref="[^"]*"' "$song"/Slide/*.xli | grep -o '[0-9a-f-]\{36\}' | sort -u); do
    grep -q "uuid=\"$uuid\"" "$song/index.xml" || fail "$1: a slide's track plays the entry $uuid, which the lesson no longer holds"
  done
  for file in "$song"/Notation/*.xno; do
    grep -qF "path=\"Notation/$(basename "$file")\"" "$song/index.xml" || fail "$1: the lesson's folder keeps $file, no entry's file"
  done
}
new_slide_dropping "$score" "$work/drag/Photo.png" "$tab"
alert="alert \"Quirabelle\" \"The file \"$tab\" was not added: the set-up panel already holds \"Tune.musicxml\" as the slide's score or tab."
wait_until "the panel to refuse the tab, its score slot taken" log_has_start "$alert"
settle
shot two-drops
press_setup_panel 287 100                   # the reference media's browse button: the movie
reference_panels() { [ "$(grep -c '^panel open "Select Reference Movie or Audio" ' "$log" || true)" -ge 2 ]; }
wait_until "the reference media's file panel to take the movie" reference_panels
choose_and_await_save
new_slide_dropping "$tab" "$sound" "$work/drag/Sketch.png" "$work/drag/Plan.png"
settle
shot three-drops
choose_and_await_save
grep -q '^alert ' <(grep -vF -- "$alert" "$log") && fail "a drop raised another alert: $(grep '^alert ' "$log" | tail -n 1)"
save_by_menu
second=$(slide_file "$song" 2)
third=$(slide_file "$song" 3)
# A new slide takes over the pictures of the one before it: the third starts with the second's
# photo as its first picture, and its dropped pictures take the next free slots.
for check in "$second refnotation Notation/Tune.xno" "$second refrefmedia Movie/Clip.mov" \
  "$second refimg01 Image/Photo.png" "$second refimg02 " "$third refnotation Notation/Tab.xno" \
  "$third refrefmedia Audio/Take.wav" "$third refimg01 Image/Photo.png" "$third refimg02 Image/Sketch.png" \
  "$third refimg03 Image/Plan.png" "$third refimg04 "; do
  read -r slide ref path <<<"$check"
  holds "$slide" "$ref" "${path:-}"
done
no_stray_staves "after the set-ups"
# The second slide's sound as the lesson keeps it for playback (its MIDI, read by midicsv): the
# score's G4 B4 D5 F#5 E5 (MIDI 67 71 74 78 76) in the guitar's part (the channel of program 24),
# over the template's chords there, which stay below them.
melody=$(midicsv "${second%.xli}.mid" | awk -F', *' '$3 == "Program_c" && $5 == 24 { guitar = $4 }
  $3 == "Note_on_c" && $4 == guitar && $6 > 0 && $5 > 62 { printf "%s ", $5 }')
[ "$melody" = "67 71 74 78 76 " ] || fail "the second slide's MIDI does not sound the score: its notes above the chords are \"$melody\""
cp -r "$song" "$work/saved"

# edit_step KEYS...: Edit, then the keys; the program logs the menu as it opens, its Undo and Redo
# items naming the commands they step (the set-up, then the new slide), and the log is printed.
edit_step() {
  menu Right "$@"
  settle
}
alerts=$(grep -c '^alert ' "$log" || true)
for _ in 1 2 3 4; do edit_step Return; done            # Edit > Undo
if [ "$between" = save-between ]; then
  save_by_menu
  [ "$(xq "$song/index.xml" "count(/project/mediaentry[@media='slide'])")" = 1 ] ||
    fail "the lesson saved after the four undos does not hold its first slide alone"
  [ ! -e "$song/Audio/Take.wav" ] || fail "the lesson saved after the undos still holds the undone sound Audio/Take.wav"
fi
for _ in 1 2 3 4; do edit_step Down Return; done       # Edit > Redo
shot redone
save_by_menu
no_stray_staves "after the undos and the redos"
# same_as SAVED WHEN: every file of the lesson saved in SAVED is in the lesson byte for byte, and
# the lesson holds no other. The lesson's QuickLook picture is the window as the save found it.
same_as() {
  local file extra files=()
  while IFS= read -r file; do files+=("${file#"$1/"}"); done < <(find "$1" -type f ! -path '*/QuickLook/*' | sort)
  for file in "${files[@]}"; do
    [ -f "$song/$file" ] || fail "$2 the lesson holds no $file"
    # "window" as a third argument leaves the index's record of the window out (its views' zooms
    # and scrolls), which an undo and a redo of a drop move and no step gives back.
    if [ "${3:-}" = window ] && [ "$file" = index.xml ]; then
      cmp -s <(sed 's/ viewstates="[^"]*"//' "$1/$file") <(sed 's/ viewstates="[^"]*"//' "$song/$file") && continue
    fi
    cmp -s "$1/$file" "$song/$file" ||
      fail "$2 $file differs from its save before: $(diff <(tr ' ' '\n' <"$1/$file") <(tr ' ' '\n' <"$song/$file") | head -6 | cut -c1-300)"
  done
  extra=$(cd "$song" && find . -type f ! -path '*/QuickLook/*' | sed 's|^\./||' | sort | comm -13 <(printf '%s\n' "${files[@]}") -)
  [ -z "$extra" ] || fail "$2 the lesson holds files it did not before: $extra"
  compared=${#files[@]}
}
same_as "$work/saved" "after the undos and the redos"
redone=$compared
# sound_stays_as_saved WHEN: the frames after a save leave the slides' MIDI and sound as it wrote
# them. The pictures of the slides the redo brought back, drawn after the save had answered, once
# wrote their MIDI again with the same notes and had it rendered anew, a second or more each, the
# sound's temporary standing in the lesson meanwhile.
sound_stays_as_saved() {
  local before after
  before=$(cd "$song" && stat -c '%n %y' Slide/*.mid Slide/*.wav)
  settle
  settle
  after=$(cd "$song" && stat -c '%n %y' Slide/*.mid Slide/*.wav)
  [ "$after" = "$before" ] ||
    fail "$1 the frames after the save wrote the slides' sound again: $(diff <(echo "$before") <(echo "$after") | grep '^>' | tr '\n' ' ')"
}
[ "$(grep -c '^alert ' "$log" || true)" = "$alerts" ] ||
  fail "the undos and the redos raised an alert: $(grep '^alert ' "$log" | tail -n 1)"
if [ "$between" = save-between ]; then
  # A picture dropped on the set-up slide joins the lesson as a step of its own ("Undo Drop"): its
  # undo takes the picture out, its redo brings it back; undone with the set-up before it, saved
  # and redone twice, the lesson is as after the drop.
  convert -size 64x48 gradient:orange-purple "PNG24:$work/drag/Chart.png" || fail "convert made no picture"
  drop_on_window "$work/drag/Chart.png"
  save_by_menu
  [ -f "$song/Image/Chart.png" ] || fail "the saved lesson does not hold the dropped Image/Chart.png"
  cp -r "$song" "$work/dropped"
  edit_step Return                                     # Edit > Undo: the drop
  save_by_menu
  [ ! -e "$song/Image/Chart.png" ] || fail "the lesson saved after the drop's undo still holds Image/Chart.png"
  edit_step Down Return                                # Edit > Redo: the drop
  save_by_menu
  same_as "$work/dropped" "after a drop, its undo, a save and its redo," window
  edit_step Return                                     # Edit > Undo: the drop
  edit_step Return                                     # Edit > Undo: the third slide's set-up
  save_by_menu
  [ ! -e "$song/Audio/Take.wav" ] || fail "the lesson saved after the set-up's undo still holds Audio/Take.wav"
  edit_step Down Return                                # Edit > Redo: the set-up
  edit_step Down Return                                # Edit > Redo: the drop
  save_by_menu
  sound_stays_as_saved "after the redo of the set-up,"
  same_as "$work/dropped" "after a drop, the undo of it and of the set-up before it, a save and the redos," window
  [ "$(grep -c '^alert ' "$log" || true)" = "$alerts" ] ||
    fail "the undo and redo around the drop raised an alert: $(grep '^alert ' "$log" | tail -n 1)"
  # The set-up undone again and saved, and the Trash emptied (trash-cli, as the desktop's menu
  # does) before the redo: its files cannot come back from there. The redo says so once, naming
  # them, where it once said nothing; the save after it writes what the program still holds of
  # them: the sound (its samples as the program keeps them, to 2^-24), the pictures (their pixels,
  # by ImageMagick) and the tab, and every other file as before.
  edit_step Return                                     # Edit > Undo: the drop
  edit_step Return                                     # Edit > Undo: the third slide's set-up
  save_by_menu
  trash-empty || fail "trash-cli did not empty the Trash"
  edit_step Down Return                                # Edit > Redo: the set-up
  lost=$(grep -c '^alert "Quirabelle" "Failed renaming file$' "$log" || true)
  [ "$lost" = 1 ] || fail "the redo with its files gone from the Trash raised $lost \"Failed renaming file\" alerts, not one"
  grep -qxF "$song/Audio/Take.wav (not in the Trash)" "$log" ||
    fail "the redo's alert does not name the lost Audio/Take.wav: $(grep -A3 '^alert "Quirabelle" "Failed renaming file$' "$log" | cut -c1-200)"
  edit_step Down Return                                # Edit > Redo: the drop, its picture gone from the Trash too
  save_by_menu
  for picture in Image/Plan.png Image/Sketch.png Image/Chart.png; do
    [ "$(compare -metric AE "$work/dropped/$picture" "$song/$picture" null: 2>&1)" = 0 ] ||
      fail "the save after the redo wrote $picture with other pixels than before the undo"
    cp "$song/$picture" "$work/dropped/$picture"
  done
  [ "$(soxi -D "$song/Audio/Take.wav")" = "$(soxi -D "$work/dropped/Audio/Take.wav")" ] ||
    fail "the save after the redo wrote Audio/Take.wav $(soxi -D "$song/Audio/Take.wav") s long, not $(soxi -D "$work/dropped/Audio/Take.wav") s"
  off=$(sox -m -v 1 "$work/dropped/Audio/Take.wav" -v -1 "$song/Audio/Take.wav" -n stat 2>&1 | awk '/^Maximum amplitude/ { print $3 }')
  awk -v d="$off" 'BEGIN { exit !(d != "" && d + 0 <= 2 ^ -24) }' ||
    fail "the save after the redo wrote Audio/Take.wav with other samples (they differ by up to $off)"
  cp "$song/Audio/Take.wav" "$work/dropped/Audio/Take.wav"
  same_as "$work/dropped" "after a redo whose files the Trash had lost, and a save," window
fi
quit_by_close_box
grep "^menubar \"Edit\"" "$log" | cut -c1-60
echo "the set-up's score, tab, movie, sound and pictures came back with their slides${between:+ (saved between)}: all $redone files of the lesson saved byte for byte as before the undos"
[ -z "$between" ] || echo "a dropped picture went and came back with its own undo and redo, and with the set-up's before it; a redo whose files the Trash had lost named them once, and the save wrote them again from what the program held: all $compared files as before"
