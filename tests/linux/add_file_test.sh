#!/usr/bin/env bash
# File > Add File on a new project, its slide set up first, under Xvfb, the panels answered by a script
# (QUIRABELLE_PANEL_SCRIPT): a PNG (made by ImageMagick) and a Standard MIDI File (made by mido) are
# copied whole into the lesson's Image/ and MIDI/ folders and, after File > Save, named in its index
# (read by xmllint); a text file is refused through an alert that names it and says why. Started
# again on the lesson, the program holds both files: the index that Save As writes from what it
# holds names them again. A movie (made by ffmpeg) added the same way after the set-up is one step
# of the history: Edit > Undo ("Undo Add File") takes it and its file out, leaving the set-up's
# sound, and Edit > Redo brings back the movie, its track on the slide and the cell that shows it.
# Last, an SGI image (written by Pillow, 4 x 2, its left half red and
# its right half blue) is added: the lesson keeps it as Image/Scan.tif, whose pixels convert reads
# as the SGI file's. A PNG of a 250-byte name joins after it, and its preview is written.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"

mkdir -p "$work/media"
convert -size 32x16 xc:red "$work/media/Cover.png"
/usr/bin/python3 - "$work/media/Tune.mid" <<'PY'
import sys, mido
song = mido.MidiFile(ticks_per_beat=96)
track = mido.MidiTrack()
song.tracks.append(track)
for note in (60, 64, 67):
    track.append(mido.Message('note_on', note=note, velocity=90, time=0))
    track.append(mido.Message('note_off', note=note, velocity=0, time=96))
song.save(sys.argv[1])
PY
echo "a few words" > "$work/media/notes.txt"
ffmpeg -v error -y -f lavfi -i testsrc=s=160x120:r=10:d=2 -c:v libx264 -pix_fmt yuv420p "$work/media/Clip.mov" ||
  fail "ffmpeg made no movie"
/usr/bin/python3 - "$work/media/Scan.rgb" <<'PY'
import sys
from PIL import Image
picture = Image.new('RGB', (4, 2), (255, 0, 0))
for y in range(2):
    for x in (2, 3):
        picture.putpixel((x, y), (0, 0, 255))
picture.save(sys.argv[1], format='SGI')
PY
long=$(printf 'n%.0s' $(seq 246)).png
convert -size 32x16 xc:blue "$work/media/$long"
song="$work/Song.lesson"
copy="$work/Copy.lesson"
# Whether the lesson's index names the file as an entry of the kind (the lesson also holds the
# guitar's own texture pictures as image entries).
names() { [ "$(xmllint --xpath "count(/project/mediaentry[@media=\"$2\"][@path=\"$3\"])" "$1/index.xml")" = 1 ]; }

# The slide set up first (its reference sound, Choose saving the lesson): a file added to a slide not
# set up would wait in the set-up panel.
start_set_up_lesson "$work/media/Cover.png" "$work/media/Tune.mid" "$work/media/notes.txt" "$work/media/Clip.mov" \
  "$work/media/Scan.rgb" "$work/media/$long"
for n in 1 2; do
  menu Down Down Down Down Down Down Return # File > Add File...
  await_times "file(add,file) ...OK" $n
done
menu Down Down Down Down Down Down Return   # File > Add File... of the text file
await "alert \"Quirabelle\" \"The file \"$work/media/notes.txt\" cannot be added to the project: a lesson holds no files of the kind \".txt\".\" [OK] -> ok"
await "file(add,file) ...Failed"
cmp -s "$work/media/Cover.png" "$song/Image/Cover.png" || fail "the PNG is not copied whole into Image/"
cmp -s "$work/media/Tune.mid" "$song/MIDI/Tune.mid" || fail "the MIDI file is not copied whole into MIDI/"
save_by_menu                               # File > Save
xmllint --noout "$song/index.xml" || fail "the saved index is no well-formed XML"
names "$song" image Image/Cover.png || fail "the index names no Image/Cover.png: $(cat "$song/index.xml")"
names "$song" midi MIDI/Tune.mid || fail "the index names no MIDI/Tune.mid: $(cat "$song/index.xml")"

# The movie after the set-up is a step of its own ("Undo Add File"): its undo takes the movie out
# of the lesson, with its file, tracks and cells, and its redo brings every one of them back.
menu Down Down Down Down Down Down Return   # File > Add File... of the movie
await_times "file(add,file) ...OK" 3
save_by_menu
slide=$(slide_file "$song" 1)
movie=$(xq "$song/index.xml" "string(/project/mediaentry[@path='Movie/Clip.mov']/@uuid)")
[ -n "$movie" ] || fail "the index names no Movie/Clip.mov: $(cat "$song/index.xml")"
# shows FILE: how many of the slide's tracks play the movie, and how many cells show a track.
shows() { echo "$(grep -o "mediaentryref=\"$movie\"" "$1" | wc -l) tracks, $(grep -o 'trackref="[^"]*"' "$1" | wc -l) cells"; }
given=$(shows "$slide")
cp "$slide" "$work/slide.given"
[ "${given%% *}" -ge 1 ] || fail "no track of the slide plays the added movie: $(grep -o 'mediaentryref="[^"]*"' "$slide")"
[ "$(xq "$song/index.xml" "count(/project/mediaentry[@path='Audio/Tone.wav'])")" = 1 ] ||
  fail "the set-up lesson holds no Audio/Tone.wav"
menu Right Return                           # Edit > Undo: the movie's Add File
settle
grep '^menubar "Edit"' "$log" | tail -n 1 | grep -qF '[Undo Add File, ' ||
  fail "Edit's first entry did not read Undo Add File: $(grep '^menubar "Edit"' "$log" | tail -n 1)"
save_by_menu
[ "$(xq "$song/index.xml" "count(/project/mediaentry[@path='Movie/Clip.mov'])")" = 0 ] ||
  fail "Edit > Undo did not take the movie back out: $(cat "$song/index.xml")"
[ ! -e "$song/Movie/Clip.mov" ] || fail "the undo of Add File left the movie's file Movie/Clip.mov"
[ "$(xq "$song/index.xml" "count(/project/mediaentry[@path='Audio/Tone.wav'])")" = 1 ] ||
  fail "the undo of Add File took the set-up's reference sound"
menu Right Down Return                      # Edit > Redo: the movie's Add File
settle
save_by_menu
names "$song" movie Movie/Clip.mov || fail "the redo of Add File did not bring the movie back: $(cat "$song/index.xml")"
cmp -s "$work/media/Clip.mov" "$song/Movie/Clip.mov" || fail "the redo of Add File did not bring the movie's file back"
[ "$(shows "$slide")" = "$given" ] ||
  fail "the undo and redo of Add File changed what plays and shows the movie: $given before, $(shows "$slide") after"
shot undone-setup

# The SGI image, kept as TIFF with its pixels.
menu Down Down Down Down Down Down Return   # File > Add File... of the SGI image
await_times "file(add,file) ...OK" 4
save_by_menu
names "$song" image Image/Scan.tif || fail "the index names no Image/Scan.tif for the SGI image: $(cat "$song/index.xml")"
pixels=$(convert "$song/Image/Scan.tif" -depth 8 rgb:- | od -An -v -tu1 | tr -s ' \n' ' ')
[ "$pixels" = "$(printf ' 255 0 0 255 0 0 0 0 255 0 0 255%.0s' 1 2) " ] ||
  fail "the SGI image's TIFF holds rgb$pixels, not two rows of red, red, blue, blue"

# A picture named with 250 bytes joins too, and its preview is written beside it (its temporary's
# name once passed the 255 bytes a name may have).
menu Down Down Down Down Down Down Return   # File > Add File... of the long name
await_times "file(add,file) ...OK" 5
save_by_menu
names "$song" image "Image/$long" || fail "the index names no picture of the 250-byte name: $(cat "$song/index.xml")"
preview_written() { [ -s "$song/Image/${long%.png}.xim" ]; }
wait_until "the 250-byte name's preview to be written" preview_written
quit_by_close_box

# Reopened, the program holds both: the index it writes itself names them again.
rm "$song/index.xml.bak" 2>/dev/null || true
answers=("$copy")
start "$song"
await "file(open,$song) ...OK"
mv "$song/index.xml" "$work/index.saved"    # so that Save As cannot carry it over as a file
menu Down Down Down Down Down Return        # File > Save As...
await "file(saveas,0) ...OK"
await_saves_written
names "$copy" image Image/Cover.png || fail "reopened, the project holds no Image/Cover.png: $(cat "$copy/index.xml")"
names "$copy" midi MIDI/Tune.mid || fail "reopened, the project holds no MIDI/Tune.mid: $(cat "$copy/index.xml")"
quit_by_close_box
echo "the PNG and the MIDI file were copied, indexed, read back; the text file was refused with its reason; the movie stayed through the set-up's undo; the SGI image was kept as TIFF with its pixels; the 250-byte name joined with its preview"
