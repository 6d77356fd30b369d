#!/usr/bin/env bash
# A score or tab set up on a slide shows on its page, on every template, in the running program
# under Xvfb: the lesson's first slide and eight made by Create > Slide, each set up through the
# set-up panel (Ctrl+.) as one of the nine templates in turn, its notation row's browse button
# taking a file of the template's instrument (a Guitar Pro 4 guitar tab, a Guitar Pro 4 bass tab,
# a MusicXML score for the keyboard; each slide its own copy) and Choose. The slide file Choose saves
# (read by xmllint) keeps the template and holds one notation cell of that instrument, on the page
# and clear of every other cell (a Title template's page has none of its own: once the tab's staff
# and TAB were nowhere), and the template's first text cell reads the file's title as MuseScore 3
# reads it; but on the Movie templates, whose notation shows chord diagrams in place of staves, the
# cell draws as many staff and tab lines as MuseScore's staff and strings (imported_score_check.py
# lines). Where the page leaves a Title template's cell no room beside the titles, they are
# lifted over it. QV_SHOT_DIR keeps the screenshots.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"
here="$(cd "$(dirname "$0")" && pwd)"

mkdir -p "$work/media"
gen="$here/../generic/data/guitarpro/gen.py"
/usr/bin/python3 "$gen" waltz.gp4 "$work/media/guitar.gp4" && /usr/bin/python3 "$gen" bass-line.gp4 "$work/media/bass.gp4" ||
  fail "the generator wrote no tablature"
cat >"$work/media/keyboard.musicxml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<score-partwise version="3.1">
  <work><work-title>Morning Etude</work-title></work>
  <part-list><score-part id="P1"><part-name>Piano</part-name></score-part></part-list>
  <part id="P1">
    <measure number="1">
      <attributes><divisions>1</divisions><key><fifths>0</fifths></key>
        <time><beats>4</beats><beat-type>4</beat-type></time><clef><sign>G</sign><line>2</line></clef></attributes>
      <note><pitch><step>C</step><octave>5</octave></pitch><duration>2</duration><type>half</type></note>
      <note><pitch><step>E</step><octave>5</octave></pitch><duration>2</duration><type>half</type></note>
    </measure>
    <measure number="2">
      <note><pitch><step>G</step><octave>4</octave></pitch><duration>4</duration><type>whole</type></note>
    </measure>
  </part>
</score-partwise>
XML
# MuseScore's reading of each: its title, and the lines its first part is written on (a staff's
# five, and a tab staff's one a string).
declare -A file=([guitar]=guitar.gp4 [keyboard]=keyboard.musicxml [bass]=bass.gp4) title lines
for inst in guitar keyboard bass; do
  QT_QPA_PLATFORM=offscreen mscore3 -o "$work/$inst.mscx" "$work/media/${file[$inst]}" >/dev/null 2>&1 ||
    fail "MuseScore could not read the $inst file"
  title[$inst]=$(xq "$work/$inst.mscx" 'string(//VBox/Text[style="Title"]/text)')
  [ -n "${title[$inst]}" ] || fail "MuseScore reads no title in the $inst file"
  strings=0
  [ "$(xq "$work/$inst.mscx" 'count(//StaffType[@group="tablature"])')" -gt 0 ] &&
    strings=$(xq "$work/$inst.mscx" 'count(/museScore/Score/Part[1]/Instrument/StringData/string)')
  lines[$inst]=$((5 + strings))
done
[ "${lines[guitar]}" = 11 ] && [ "${lines[bass]}" = 9 ] && [ "${lines[keyboard]}" = 5 ] ||
  fail "MuseScore reads ${lines[guitar]}, ${lines[bass]} and ${lines[keyboard]} lines, not a staff and six strings, four, and a staff"

# The templates by number, in the set-up panel's gallery order: 0 Title + Guitar ... 8 Audio + Bass;
# the instrument is the last word of the name.
instruments=(guitar keyboard bass)
declare -A kind=([keyboard]=2 [guitar]=3 [bass]=4)
files=()
for t in 0 1 2 3 4 5 6 7 8; do
  inst=${instruments[t % 3]}
  cp "$work/media/${file[$inst]}" "$work/media/slide$t.${file[$inst]#*.}"
  files+=("$work/media/slide$t.${file[$inst]#*.}")
done
start_saved_lesson "${files[@]}"
show_3d_frame
notation_panels() { [ "$(grep -c '^panel open "Select Notation Score' "$log" || true)" -ge "$1" ]; }
said=()
for t in 0 1 2 3 4 5 6 7 8; do
  n=$((t + 1)) inst=${instruments[t % 3]}
  if [ "$n" -gt 1 ]; then
    menu Right Right Return                 # Create > Slide, which saves the lesson
    await_times "create(slide,0) ...OK" $((n - 1))
  fi
  slide=$(slide_file "$song" "$n")
  now=$(xq "$slide" 'string(/slide/moviecanvas/@layout)')
  saves=$(grep -cxF "file(save,0) ...OK" "$log" || true)
  # The panel's gallery shows the slide's template; the keys move from it, under the pointer.
  xdotool key --window "$win" ctrl+period
  wait_until "the set-up panel to show" box_shown 9
  read -r px py pw ph <<<"$(box_place 9)"
  xdotool mousemove $((px + pw / 2)) $((py + ph * 330 / 580))
  for ((k = now; k < t; k++)); do xdotool key Right; done
  for ((k = now; k > t; k--)); do xdotool key Left; done
  settle
  press_setup_panel 590 100                 # the notation row's browse button
  wait_until "the notation row's file panel" notation_panels "$n"
  settle
  choose_in_setup_panel
  wait_until "Choose to save the set-up slide" log_has_times "file(save,0) ...OK" $((saves + 1))
  await_saves_written
  wait_until "the set-up panel to close after its Choose" box_hidden 9
  settle
  shot "slide$t"
  [ "$(xq "$slide" 'string(/slide/moviecanvas/@layout)')" = "$t" ] ||
    fail "slide $n set up as template $t is of template $(xq "$slide" 'string(/slide/moviecanvas/@layout)')"
  count=$(xq "$slide" 'count(/slide/moviecanvas/moviecell)')
  cells=""
  for ((i = 1; i <= count; i++)); do
    for a in cell tx0 ty0 tx1 ty1; do cells+="$(xq "$slide" "string(/slide/moviecanvas/moviecell[$i]/@$a)") "; done
  done
  # shellcheck disable=SC2086
  box=$(python3 - "${kind[$inst]}" $cells <<'PY'
import sys
want, v = int(sys.argv[1]), sys.argv[2:]
cells = [(int(v[i]), [float(x) for x in v[i + 1:i + 5]]) for i in range(0, len(v), 5)]
cells = [(k, (min(b[0], b[2]), min(b[1], b[3]), max(b[0], b[2]), max(b[1], b[3]))) for k, b in cells]
notation = [b for k, b in cells if k in (2, 3, 4)]
if len(notation) != 1 or not any(k == want for k, _ in cells):
    print("Failure: the page holds the notation cells %s, not one of kind %d" % ([k for k, _ in cells if k in (2, 3, 4)], want))
    sys.exit(1)
n = notation[0]
if min(n) < -1e-6 or max(n) > 1 + 1e-6:
    print("Failure: the notation cell at (%.3f, %.3f)-(%.3f, %.3f) leaves the page" % n)
    sys.exit(1)
for k, b in cells:
    if b is n or (k not in (2, 3, 4) and (b[2] - b[0]) * (b[3] - b[1]) >= 0.5):
        continue  # itself, or a background
    if min(n[2], b[2]) - max(n[0], b[0]) > 1e-6 and min(n[3], b[3]) - max(n[1], b[1]) > 1e-6:
        print("Failure: the notation cell at (%.3f, %.3f)-(%.3f, %.3f) lies over a cell of kind %d at (%.3f, %.3f)-(%.3f, %.3f)"
              % (n + (k,) + b))
        sys.exit(1)
print(*n)
PY
  ) || fail "slide $n (template $t, a $inst file): $box"
  text=$(xq "$slide" 'string(/slide/moviecanvas/moviecell[@cell="0"][1]/@text)')
  [ "$text" = "${title[$inst]}" ] || fail "slide $n (template $t)'s first text cell reads \"$text\", not MuseScore's title \"${title[$inst]}\""
  read -r fx fy fw _ <<<"$(python3 "$here/slide_picture_check.py" frame "$work/slide$t.ppm")" || fail "no slide frame in the window"
  # The Movie templates' cells show the chords' titles and diagrams in place of the staves, and the
  # files name no chord.
  drawn="no staves (a Movie template's cell)"
  # shellcheck disable=SC2086
  [ "$t" -ge 3 ] && [ "$t" -le 5 ] ||
    drawn=$(python3 "$here/imported_score_check.py" lines "$work/slide$t.ppm" "$fx" "$fy" "$fw" $box "${lines[$inst]}") ||
    fail "slide $n (template $t): $drawn"
  said+=("template $t: \"$text\", $drawn")
done
quit_by_close_box
printf '%s\n' "${said[@]}"
