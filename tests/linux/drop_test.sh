#!/usr/bin/env bash
# Files dragged from the desktop onto the window, in the real program under Xvfb. First a score is
# dropped on the set-up panel the session starts with, before the new lesson has a folder: the drop
# saves the lesson (its save panel answered) and the panel takes the score as the slide's, which
# its Choose sets up (the slide file names the score's entry). Then two sounds and a
# picture, names holding a space, a comma and letters outside ASCII, are dragged by qv_xdnd_drop
# (the XDND protocol a file manager speaks) and dropped on the view. Each arrives whole as one
# "file(dragdrop,…)" command, in the drag's order, and File > Save writes them into the lesson's
# folder (read with xmllint and the folder's listing); the slide was set up first, or they would
# have waited in the set-up panel. Then the set-up panel (View > Slide Panel) offers them to the
# slide: its reference-media dot lists the sounds that are not the reference yet, its image dot the
# picture; the choices saved, the slide file names them by their entries' uuids.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
dropper=$3
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"

mkdir -p "$work/drag"
sound="$work/drag/Verse, take 2.wav"
picture="$work/drag/Étude chart.jpg"
chorus="$work/drag/Chorus.wav"
sox -n -r 22050 -c 1 "$sound" synth 0.5 sine 440 2>/dev/null
sox -n -r 22050 -c 1 "$chorus" synth 0.5 sine 660 2>/dev/null
convert -size 64x48 xc:'#3366cc' "$picture"

score="$work/drag/Tune in three.xml"
cat > "$score" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<score-partwise version="3.0">
  <part-list><score-part id="P1"><part-name>Melody</part-name></score-part></part-list>
  <part id="P1">
    <measure number="1">
      <attributes><divisions>1</divisions><time><beats>3</beats><beat-type>4</beat-type></time>
        <clef><sign>G</sign><line>2</line></clef></attributes>
      <note><pitch><step>E</step><octave>4</octave></pitch><duration>3</duration><type>half</type><dot/></note>
    </measure>
    <measure number="2">
      <note><pitch><step>G</step><octave>4</octave></pitch><duration>3</duration><type>half</type><dot/></note>
    </measure>
  </part>
</score-partwise>
XML

# The slide set up first, the score dropped on the panel the session starts with (the drop saving
# the lesson: its save panel's answer), then the reference sound through the panel's browse button
# and Choose: files dropped on a slide not set up would wait in the set-up panel. The panel's
# project line names the lesson the drop saved at once (it said "Untitled.lesson", as the panel
# had collected it at its opening, until the panel opened again): the panel's state in a Help >
# Interface State > Targets report, whose question takes an answer of its own (any but "yes"
# leaves it). The answers of the set-up panel's two media menus follow.
song="$work/Song.lesson"
cp "$(dirname "$0")/data/Tone.wav" "$work/Tone.wav"
answers=("$song" cancel "$work/Tone.wav" "Chorus.wav" "Étude chart.jpg")
keep_setup_panel=1 start
wait_until "the set-up panel to show" box_shown 9
eval "$(xdotool getwindowgeometry --shell "$win")"
read -r px py pw ph <<<"$(box_place 9)"
"$dropper" "$win" $((X + px + pw / 2)) $((Y + py + ph / 2)) "$score" || fail "the set-up panel did not take the drop"
await "file(dragdrop,$score) ...OK"
box_shown 9 || fail "the set-up panel closed on the drop"
targets_value "Setup Slide" >/dev/null
project=$(grep -P '^ +Project\t= ' "$log" | tail -n 1)
[[ "$project" == *$'Project\t= Song.lesson, '* ]] ||
  fail "after the drop saved the lesson, the set-up panel's project line is \"${project#*= }\", not Song.lesson's"
wait_until "the set-up panel to show after the report" box_shown 9
shot dropped_on_panel
press_setup_panel 287 100   # the reference media's browse button
await_start 'panel open "Select Reference Movie or Audio" '
choose_in_setup_panel
wait_until "Choose to save the set-up lesson" log_has_times "file(save,0) ...OK" 1
await_saves_written
wait_until "the set-up panel to close after its Choose" box_hidden 9
notation=$(xq "$(slide_file "$song" 1)" "string(//slide/@refnotation)")
tune=$(xq "$song/index.xml" "string(//mediaentry[contains(@path, 'Tune in three')]/@uuid)")
[ -n "$tune" ] && [ "$notation" = "$tune" ] ||
  fail "the set-up slide's score is \"$notation\", not the dropped score's entry \"$tune\" ($(xq "$song/index.xml" 'string(//mediaentry[@media="notation"]/@path)'))"
cx=$((X + WIDTH / 2)); cy=$((Y + HEIGHT / 2))
"$dropper" "$win" "$cx" "$cy" "$sound" "$picture" "$chorus" || fail "the window did not take the drop"
await "file(dragdrop,$sound) ...OK"
await "file(dragdrop,$picture) ...OK"
await "file(dragdrop,$chorus) ...OK"
first=$(grep -nF "file(dragdrop,$sound)" "$log" | head -1 | cut -d: -f1)
second=$(grep -nF "file(dragdrop,$picture)" "$log" | head -1 | cut -d: -f1)
third=$(grep -nF "file(dragdrop,$chorus)" "$log" | head -1 | cut -d: -f1)
[ "$first" -lt "$second" ] && [ "$second" -lt "$third" ] || fail "the files were not added in the order of the drag"

save_by_menu
for name in "Verse, take 2.wav" "Étude chart.jpg" "Chorus.wav"; do
  found=$(find "$song" -name "$name" | head -1)
  [ -n "$found" ] || fail "the saved lesson does not hold $name: $(find "$song" -type f | tr '\n' ' ')"
  entries=$(xq "$song/index.xml" "count(//mediaentry[contains(@path, '${name%%.*}')])")
  [ "${entries:-0}" -ge 1 ] || fail "index.xml names no entry for $name"
done

# The set-up panel (box 9, at the place the program reports) over a window of 1280 x 800: its
# reference-media dot lies 270 pixels right of the panel's left and 100 below its top (left of the
# browse button), the image dot 567 right and 132 below. The set-up gave the slide its reference
# sound: the menu lists the two dropped ones, and the answer picks Chorus.wav.
xdotool windowsize --sync "$win" 1280 800
view_entry 1   # View > Slide Panel (its settle first lets the window take the new size)
wait_until "View > Slide Panel to show the set-up panel" box_shown 9
read -r px py _ _ <<<"$(box_place 9)"
xdotool mousemove --window "$win" $((px + 270)) $((py + 100)) click 1
await 'menu "MenuRefMedia" [Verse, take 2.wav, Chorus.wav] -> Chorus.wav'
xdotool mousemove --window "$win" $((px + 567)) $((py + 132)) click 1
await 'menu "MenuRefMedia" [Étude chart.jpg] -> Étude chart.jpg'
save_by_menu
slide=$(slide_file "$song" 1)
uuid_of() { xq "$song/index.xml" "string(//mediaentry[contains(@path, '$1')]/@uuid)"; }
reference=$(xq "$slide" "string(//slide/@refrefmedia)")
image=$(xq "$slide" "string(//slide/@refimg01)")
[ -n "$reference" ] && [ "$reference" = "$(uuid_of Chorus)" ] ||
  fail "the slide's reference media is \"$reference\", not Chorus.wav's entry \"$(uuid_of Chorus)\""
[ -n "$image" ] && [ "$image" = "$(uuid_of 'Étude')" ] ||
  fail "the slide's first image is \"$image\", not the picture's entry \"$(uuid_of 'Étude')\""
quit_by_close_box
grep -F "file(dragdrop," "$log"
grep -F 'menu "MenuRefMedia"' "$log"
echo "the score dropped on the set-up panel at the session's start became the set-up slide's; the three dropped files were added in order and saved in the lesson, and the set-up panel's media menus gave the slide the sound and picture chosen"
