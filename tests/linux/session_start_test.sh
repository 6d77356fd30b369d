#!/usr/bin/env bash
# The session's start in the running program under Xvfb: the first frames show the splash box,
# 512 x 512 at the view's centre with its "OK" button (session_start_check.py reads the shots), and
# once it has gone the set-up panel shows. A key pressed as the window appears takes the splash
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
own_home
export QUIRABELLE_LOG_TO_STDERR=1

# (1) The splash in the first frames, then the panel.
answers=()
start_shots=1 keep_setup_panel=1 start
top=$(view_top)
for f in "$work"/start-*.xwd; do convert "$f" "${f%.xwd}.ppm" 2>/dev/null || true; done
mapfile -t shots < <(ls -v "$work"/start-*.ppm 2>/dev/null)
splash=$(/usr/bin/python3 "$checker" "$top" "${shots[@]}") || fail "the first frames show no splash box: $splash"
case "$splash" in
  "splash at ($(( (1024 - 512) / 2 )), "*) ;;
  *) eval "$(xdotool getwindowgeometry --shell "$win")"
     case "$splash" in "splash at ($(( (WIDTH - 512) / 2 )), "*) ;; *) fail "the splash is not centred: $splash" ;; esac ;;
esac
for _ in $(seq 1 100); do setup_panel_shown "$top" && break; sleep 0.1; done
setup_panel_shown "$top" || fail "no set-up panel after the splash"
[ -n "${QV_KEEP_SHOT:-}" ] && xwd -silent -id "$win" | convert xwd:- "$QV_KEEP_SHOT"
close_setup_panel
quit_by_close_box

# (2) A key at once: the panel; the reference sound chosen through it and Choose.
cp "$data/Tone.wav" "$work/Tone.wav"
answers=("$work/Tone.wav" "$work/Lesson.lesson")
start_key=shift keep_setup_panel=1 start
top=$(view_top)
for _ in $(seq 1 100); do setup_panel_shown "$top" && break; sleep 0.1; done
setup_panel_shown "$top" || fail "no set-up panel after a key took the splash away"
# The reference media's browse button (its element 377 across, 132 below the view's top).
xdotool mousemove --window "$win" 377 $((top + 132)) click 1
await_start 'panel open "Select Reference Movie or Audio" '
# Choose (643 across, 583 below the view's top).
xdotool mousemove --window "$win" 643 $((top + 583)) click 1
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
for _ in $(seq 1 100); do
  case "$(xdotool getwindowname "$win")" in *Scales*) break ;; esac
  sleep 0.1
done
case "$(xdotool getwindowname "$win")" in *Scales*) ;; *) fail "the window is titled $(xdotool getwindowname "$win")" ;; esac
sleep 1
top=$(view_top)
! setup_panel_shown "$top" || fail "the set-up panel popped over the lesson opened at launch"
quit_by_close_box
echo "session start: $splash; the panel added and saved Tone.wav; Scales opened without a panel"
