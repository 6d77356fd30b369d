#!/usr/bin/env bash
# The lessons the undo scripts start from, made once in the folder given (its old content replaced
# only once the new one is whole): Song.lesson, one slide set up on tests/linux/data/Tone.wav
# through the set-up panel; Three.lesson, a new project of three slides of three kinds set up by the
# set-up panel's Choose (Title + Guitar as the panel starts, Audio + Guitar by a sound dropped on a
# new slide, Movie + Guitar by a movie); and media/, the tablature, score, movie and sound the
# scripts add and drop. Each slide's first cell is checked with xmllint to be of its template's kind.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
dropper=$3
out=$4
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"

made="$work/made"
mkdir -p "$made/media"
cp "$(dirname "$0")/data/Tone.wav" "$made/media/Tone.wav"
/usr/bin/python3 "$(dirname "$0")/../generic/data/guitarpro/gen.py" scale.gp4 "$made/media/Tab.gp4" ||
  fail "the generator wrote no tablature"
movie="$made/media/Clip.mov"
ffmpeg -v error -y -f lavfi -i testsrc=s=160x120:r=10:d=2 -c:v libx264 -pix_fmt yuv420p "$movie" || fail "ffmpeg made no movie"
cat >"$made/media/Air.musicxml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<score-partwise version="3.0">
  <work><work-title>Air</work-title></work>
  <part-list><score-part id="P1"><part-name>Air</part-name></score-part></part-list>
  <part id="P1">
    <measure number="1">
      <attributes><divisions>1</divisions><key><fifths>1</fifths></key><time><beats>4</beats><beat-type>4</beat-type></time>
        <clef><sign>G</sign><line>2</line></clef></attributes>
      <note><pitch><step>G</step><octave>4</octave></pitch><duration>4</duration><type>whole</type></note>
    </measure>
  </part>
</score-partwise>
XML

# The lesson of one slide set up on a sound (saved by Choose as $work/Song.lesson).
start_set_up_lesson yes "$made/Three.lesson"
cp -r "$song" "$made/Song.lesson"

# drop FILE: FILE dragged from a file manager (qv_xdnd_drop) onto the window's middle.
drop() {
  eval "$(xdotool getwindowgeometry --shell "$win")"
  "$dropper" "$win" $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) "$1" || fail "the window did not take the drop of $1"
}
# set_up_slide FILE KEY...: Create > Slide, FILE dropped on it (the set-up panel opens holding it),
# the keys to the panel's gallery of templates under the pointer, then Choose, which saves.
slides_made=$(grep -cxF "create(slide,0) ...OK" "$log" || true)
set_up_slide() {
  menu Right Right Return                   # Create > Slide
  slides_made=$((slides_made + 1))
  await_times "create(slide,0) ...OK" "$slides_made"
  drop "$1"
  wait_until "the set-up panel to show with the dropped $1" box_shown 9
  shift
  gallery_keys "$@"
  choose_and_await_save
}
xdotool windowsize --sync "$win" 1280 800
saves=$(grep -cxF "file(save,0) ...OK" "$log" || true)
menu Down Return                            # File > New Project, its question answered yes
await "file(newproject,0) ...OK"
wait_until "the new project's set-up panel" box_shown 9
choose_in_setup_panel
wait_until "Choose to save the new project" log_has_times "file(save,0) ...OK" $((saves + 1))
await_saves_written
wait_until "the set-up panel to close after its Choose" box_hidden 9
set_up_slide "$made/media/Tone.wav"         # a new slide's panel is on Audio + Guitar
set_up_slide "$movie" Up Up Right           # the templates two a row: Movie + Guitar
quit_by_close_box
kinds=""
for n in 1 2 3; do kinds+="$(xq "$(slide_file "$made/Three.lesson" "$n")" 'string(/slide/moviecanvas/moviecell[1]/@cell)') "; done
[ "$kinds" = "0 3 1 " ] || fail "the three slides' first cells are of the kinds $kinds, not a title, a notation and a movie"

rm -rf "${out:?}.new"
cp -r "$made" "$out.new"
rm -rf "$out"
mv "$out.new" "$out"
echo "made $out: Song.lesson, Three.lesson (slides of the kinds $kinds) and the media"
