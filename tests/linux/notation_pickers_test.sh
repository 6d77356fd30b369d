#!/usr/bin/env bash
# The pickers of a score, of pictures and of reference media under Xvfb, the panels answered by a
# script (QUIRABELLE_PANEL_SCRIPT), in one start: the set-up panel's score button and File > Add
# File... (whose notation kinds are those of Add Notation File) offer the same notation kinds in
# the same order, every one the readers take (the program's own ".xno", MusicXML as ".xml",
# ".musicxml" and ".mxl", Guitar Pro 3 and 4), and none they refuse (Guitar Pro 5, PowerTab,
# TablEdit). The set-up panel's pictures offer the raster pictures the readers take (BMP, TIFF,
# JPEG, PNG, SGI) and Add File the same, and neither PDF, which no reader takes; its reference media
# offers the movies (QuickTime and MPEG) and the sounds Add File offers. The lists are read from the log
# line of each panel. A Guitar Pro 5 file typed into either score picker is refused with the one
# alert of the Guitar Pro reader, which names its version; a PDF typed into either picture picker
# with the one alert of the kinds a lesson holds.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"

five="$work/Five.gp5"
/usr/bin/python3 "$(dirname "$0")/../generic/data/guitarpro/gen.py" version5.gp5 "$five" || fail "the generator wrote no Guitar Pro 5 file"
refusal='Guitar Pro 5.00 file; versions 3 and 4 are read." [OK]'
refused_times() { [ "$(grep -cF -- "$refusal" "$log" || true)" -ge "$1" ]; }
page="$work/Page.pdf"
printf '%%PDF-1.4\n1 0 obj << /Type /Catalog >> endobj\ntrailer << /Root 1 0 R >>\n%%%%EOF\n' >"$page"
no_pdf='holds no files of the kind ".pdf".'
no_pdf_times() { [ "$(grep -cF -- "$no_pdf" "$log" || true)" -ge "$1" ]; }
# The score button's panel, answered with the Guitar Pro 5 file typed in; the reference media's,
# cancelled; the pictures', answered with the PDF; Choose saves the lesson; Add File's panel,
# answered with the Guitar Pro 5 file again, then with the PDF.
answers=("$five" cancel "$page" "$work/Song.lesson" "$five" "$page")
keep_setup_panel=1 start
press_setup_panel 588 99                     # the set-up panel's score button
await_start 'panel open "Select Notation Score or Guitar/Bass Tablature" '
press_setup_panel 287 100                    # the reference media's browse button
await_start 'panel open "Select Reference Movie or Audio" '
press_setup_panel 590 131                    # the pictures' browse button
await_start 'panel open "Select Image Files" '
choose_in_setup_panel
wait_until "Choose to save the set-up lesson" log_has_times "file(save,0) ...OK" 1
await_saves_written
wait_until "the set-up panel's score to be refused" refused_times 1
wait_until "the set-up panel's picture to be refused" no_pdf_times 1
wait_until "the set-up panel to close after its Choose" box_hidden 9
menu Down Down Down Down Down Down Return    # File > Add File...
await "file(add,file) ...Failed"
refused_times 2 || fail "Add File did not refuse the Guitar Pro 5 file as the set-up panel did"
grep -q '^alert .*Failed Reading GuitarPro file' "$log" || fail "the refusal is not the Guitar Pro reader's alert"
menu Down Down Down Down Down Down Return    # File > Add File... again
wait_until "Add File to refuse the PDF" log_has_times "file(add,file) ...Failed" 2
no_pdf_times 2 || fail "Add File did not refuse the PDF as the set-up panel's pictures did"
quit_by_close_box

/usr/bin/python3 - "$log" <<'PY' || fail "the pickers do not offer the notation kinds the readers take"
import re, sys
lines = open(sys.argv[1], encoding="utf-8").read().splitlines()
def offered(title):
    line = next(l for l in lines if l.startswith('panel open "%s" [' % title))
    return re.findall(r'\(\*\.(\w+)\)', line)
readers_take = ["xno", "xml", "musicxml", "mxl", "gp3", "gp4"]
refused = {"gp5", "ptb", "tef"}
pictures = ["bmp", "tif", "tiff", "jpg", "jpeg", "png", "rgb", "rgba"]
movies = ["mov", "mpeg", "mpg"]
sounds = ["xaa", "wav", "aiff", "au", "raw", "paf", "svx", "nist", "voc", "ircam", "w64", "mat4", "mat5",
          "pvf", "xi", "htk", "sds", "avr", "wavex", "sd2", "flac", "caf", "mp3", "mp4", "m4a"]
setup = offered("Select Notation Score or Guitar/Bass Tablature")
add = offered("Add Project File")
images = offered("Select Image Files")
reference = offered("Select Reference Movie or Audio")
ok = True
if images != pictures:
    print("the set-up panel's pictures offer", images, "wanted", pictures); ok = False
if reference != movies + sounds:
    print("the set-up panel's reference media offers", reference, "wanted", movies + sounds); ok = False
for name, kinds in (("the set-up panel's pictures", images), ("its reference media", reference), ("Add File", add)):
    if "pdf" in kinds:
        print(name, "offers a kind no reader takes: pdf"); ok = False
at = add.index("bmp") if "bmp" in add else -1
if add[at:at + len(pictures)] != pictures:
    print("Add File's pictures are", add[at:at + len(pictures)], "wanted", pictures); ok = False
if setup != readers_take:
    print("the set-up panel's score button offers", setup, "wanted", readers_take); ok = False
start = add.index("xno") if "xno" in add else -1
if add[start:start + len(readers_take)] != readers_take:
    print("Add File's notation kinds are", add[start:start + len(readers_take)], "wanted", readers_take); ok = False
if refused & set(add) or refused & set(setup):
    print("a refused kind is offered:", sorted(refused & (set(add) | set(setup)))); ok = False
sys.exit(0 if ok else 1)
PY
echo "both score pickers offer .xno, .xml, .musicxml, .mxl, .gp3 and .gp4 in that order, and no .gp5, .ptb or .tef; both picture pickers the raster pictures and no .pdf; the reference media the movies and sounds; a .gp5 or a .pdf typed into either picker is refused with the one alert"
