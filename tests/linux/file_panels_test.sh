#!/usr/bin/env bash
# Where the file panels start and what the export panels propose, under Xvfb, the panels answered by
# a script (QUIRABELLE_PANEL_SCRIPT): the first panel starts in the user's documents folder as the
# desktop names it (XDG_DOCUMENTS_DIR), the next ones in the folder last used, also after the
# program was started again; File > Export proposes the slide's name with the export's own
# extension (".mid", ".wav", ".png", ".mov").
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$(realpath "$1")
closer=$(realpath "$2")
. "$(dirname "$0")/frontend_lib.sh"

mkdir -p "$HOME/Lessons" "$work/Term"
echo 'XDG_DOCUMENTS_DIR="$HOME/Lessons"' > "$XDG_CONFIG_HOME/user-dirs.dirs"
song="$work/Term/Song.lesson"
cd "$work"  # the program's working folder is no place a panel starts in

answers=("cancel" "$song" "cancel" "cancel" "cancel" "cancel")
start
menu Down Down Return                       # File > Open..., cancelled
await "panel in \"$HOME/Lessons\""
await "file(open,0) ...Canceled"
menu Down Down Down Down Return             # File > Save: the project's folder is chosen
await "file(save,0) ...OK"
await_saves_written
# An export proposes the slide by its place and its title ("Slide 4 - Waltz in Three"), never its file's
# name: the new lesson's one slide has no title yet.
[ "$(xmllint --xpath 'count(/project/mediaentry[@media="slide"])' "$song/index.xml")" = 1 ] ||
  fail "the new lesson holds other than one slide"
stem="Slide 1"
menu Down Down Down Down Down Down Down Down Right Down Return            # File > Export > MIDI...
await "panel in \"$work/Term\" proposing \"$stem.mid\""
menu Down Down Down Down Down Down Down Down Right Down Down Return       # File > Export > Audio...
await "panel in \"$work/Term\" proposing \"$stem.wav\""
menu Down Down Down Down Down Down Down Down Right Down Down Down Return  # File > Export > Image...
await "panel in \"$work/Term\" proposing \"$stem.png\""
menu Down Down Down Down Down Down Down Down Right Down Down Down Down Down Return  # File > Export > Movie...
await "panel in \"$work/Term\" proposing \"$stem.mov\""
quit_by_close_box

answers=("cancel")
start
menu Down Down Return                       # File > Open... in the folder last used
await "panel in \"$work/Term\""
quit_by_close_box
echo "the panels started in the documents folder, then in the folder last used; the exports proposed $stem.mid, .wav, .png and .mov"
