#!/usr/bin/env bash
# The session's start in the running program under Xvfb: the first frames show the splash box,
# 512 x 512 at the view's centre with its "OK" button (session_start_check.py reads the shots), and
# once it has gone the set-up panel shows, with FFmpeg's movie libraries, ImageMagick, libtiff and
# STK not yet in the process (nor the sound libraries among the program's own).
# A key pressed as the window appears takes the splash
# away at once: the panel shows; with the panels answered by script (the reference sound a small
# ".wav" of tests/linux/data, the save a path), its browse button and Choose add the sound to the
# slide and save the lesson, whose folder then holds it. Started with a lesson, the window is titled
# by it and no panel shows.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
fixture=$3
data=$(dirname "$fixture")
. "$(dirname "$0")/frontend_lib.sh"
checker="$(dirname "$0")/session_start_check.py"
export QUIRABELLE_LOG_TO_STDERR=1

# view_top: the view's top row in the window, where the program shows the Switch Bar's column
# (after a settle).
view_top() {
  read -r _ top _ <<<"$(box_place 0)"
  [ -n "$top" ] || fail "the Switch Bar is not among the shown boxes: $boxes"
}
# The set-up panel as the screen shows it: its gallery, 300 pixels below the view's top at x = 400,
# is filled with (26,26,26) where the timeline shows none.
setup_panel_pixels() {
  xwd -silent -id "$win" 2>/dev/null | convert xwd:- -crop "1x1+400+$((top + 300))" +repage -depth 8 txt:- 2>/dev/null |
    grep -q '(26,26,26'
}

# (0) The sound stack and libtiff are opened when first wanted: the program itself names neither
# STK, RtAudio, RtMidi, libsndfile nor libtiff for the loader, which would bind them (and ALSA, JACK,
# PulseAudio and the codecs behind them) before the first frame.
needed=$(readelf -d "$app" | grep -E -o 'Shared library: \[[^]]+\]')
if grep -E 'lib(stk|rtaudio|rtmidi|sndfile|tiff)' <<<"$needed"; then
  fail "the program links the sound stack or libtiff at its start: $(tr '\n' ' ' <<<"$needed")"
fi

# (1) The splash in the first frames, then the panel.
answers=()
start_shots=1 keep_setup_panel=1 start
view_top
for f in "$work"/start-*.xwd; do convert "$f" "${f%.xwd}.ppm" 2>/dev/null || true; done
mapfile -t shots < <(ls -v "$work"/start-*.ppm 2>/dev/null)
splash=$(/usr/bin/python3 "$checker" "$top" "${shots[@]}") || fail "the first frames show no splash box: $splash"
case "$splash" in
  "splash at ($(( (1024 - 512) / 2 )), "*) ;;
  *) eval "$(xdotool getwindowgeometry --shell "$win")"
     case "$splash" in "splash at ($(( (WIDTH - 512) / 2 )), "*) ;; *) fail "the splash is not centred: $splash" ;; esac ;;
esac
wait_until "the set-up panel to show after the splash" box_shown 9
setup_panel_pixels || fail "no set-up panel on the screen after the splash"
# FFmpeg's codecs and containers wait for the first movie, ImageMagick for the first SGI picture,
# libtiff for the first TIFF, STK for the first unit of the mixer or the synthesis catalogue: none
# is in the process at the panel.
late='lib(avcodec|avformat|swscale|MagickWand-[^ /]*|MagickCore-[^ /]*|stk-[^ /]*|tiff)\.so[.0-9]*'
if grep -E -o "$late" "/proc/$pid/maps" | sort -u | grep -q .; then
  fail "libraries wanted only later were loaded at the start: $(grep -E -o "$late" "/proc/$pid/maps" | sort -u | tr '\n' ' ')"
fi
[ -n "${QV_KEEP_SHOT:-}" ] && xwd -silent -id "$win" | convert xwd:- "$QV_KEEP_SHOT"
close_setup_panel
quit_by_close_box

# (2) A key at once: the panel; the reference sound chosen through it and Choose.
cp "$data/Tone.wav" "$work/Tone.wav"
answers=("$work/Tone.wav" "$work/Lesson.lesson")
start_key=shift keep_setup_panel=1 start
wait_until "the set-up panel to show after a key took the splash away" box_shown 9
view_top
setup_panel_pixels || fail "no set-up panel on the screen after a key took the splash away"
read -r px py _ <<<"$(box_place 9)"
# The reference media's browse button (its element 287 across, 100 below the panel's top left).
xdotool mousemove --window "$win" $((px + 287)) $((py + 100)) click 1
await_start 'panel open "Select Reference Movie or Audio" '
# Choose (553 across, 551 below the panel's top left).
xdotool mousemove --window "$win" $((px + 553)) $((py + 551)) click 1
await "quirabelle: file(dragdrop_no_redirect,$work/Tone.wav) ...OK"
await_start 'panel save "Save Project" '
await "quirabelle: file(save,0) ...OK"
found=$(find "$work/Lesson.lesson" -name 'Tone.wav' | head -1)
[ -n "$found" ] || fail "the saved lesson holds no Tone.wav: $(ls -R "$work/Lesson.lesson" 2>&1 | head -20)"
soxi -D "$found" >/dev/null || fail "the lesson's Tone.wav is no sound"
quit_by_close_box

# (3) A lesson named at launch: titled by it, no panel.
answers=()
start "$lesson"
await "file(open,$lesson) ...OK"
titled_scales() { case "$(xdotool getwindowname "$win")" in *Scales*) ;; *) return 1 ;; esac; }
wait_until "the window to be titled by the lesson Scales" titled_scales
# The open and the session's start are handled, and a frame drawn after them shows no panel.
box_hidden 9 || fail "the set-up panel popped over the lesson opened at launch"
view_top
! setup_panel_pixels || fail "the set-up panel shows on the screen over the lesson opened at launch"
quit_by_close_box
echo "session start: $splash; the panel added and saved Tone.wav; Scales opened without a panel"
