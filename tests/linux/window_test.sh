#!/usr/bin/env bash
# Starts the application under Xvfb, checks that its GL view shows the start-up slide's 3D frame
# (letterboxed: backdrop, rim of grey 0.2 and the scene's grey 0.6 across the window's centre) and
# that pressing the close box quits it with status 0. Without an ALSA sequencer (no /dev/snd/seq)
# or sound card the application must still start, without any alert.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2

log=$(mktemp)
# Under the sanitizers, leak reports from the GL driver and D-Bus (loaded and unloaded behind our back,
# so they cannot even be named in a suppression) are not ours; memory errors still fail the test.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
answers=$(mktemp)
trap '[ -n "${qv_log_watch_pid:-}" ] && kill "$qv_log_watch_pid" 2>/dev/null; rm -f "$log" "$answers"' EXIT
# The window answers the waits' "_QV_SYNC" and says "session started" in the log only when it runs
# with a script of answers (here none): an alert then goes to the log as an "alert" line instead
# of a box on the screen, and both are checked below.
QUIRABELLE_PANEL_SCRIPT="$answers" "$app" >"$log" 2>&1 &
pid=$!
# "Failure:" is what the test command's summary picks out of a failed test's output.
fail() { echo "Failure: $1"; cat "$log"; kill "$pid" 2>/dev/null || true; exit 1; }

# The main window is the program's large one (its title follows the project); alerts are titled
# "Quirabelle" and are small.
windows() {
  main=""; alerts=""
  for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true); do
    eval "$(xdotool getwindowgeometry --shell "$id")"
    [ "$WIDTH" -ge 800 ] && main=$id
  done
  for id in $(xdotool search --onlyvisible --name '^Quirabelle$' 2>/dev/null || true); do
    eval "$(xdotool getwindowgeometry --shell "$id")"
    [ "$WIDTH" -ge 800 ] || alerts="$alerts $id"
  done
}

# wait_lib.sh's waits (through setup_panel_lib.sh) need $win once the window shows; each fails,
# naming what it waited for, past its bound or once the program has ended.
. "$(dirname "$0")/setup_panel_lib.sh"
win=""
main_window_shown() { windows; win=$main; [ -n "$win" ]; }
wait_until "the Quirabelle window" main_window_shown
# The splash goes by itself and the session's start shows the set-up panel: it is closed. The
# window answers a settle once the session has started.
wait_until "the log line: session started" grep -qxF "session started" "$log"
close_setup_panel

# A machine without an ALSA sequencer or sound card says so in the window's status, never in an
# alert that holds up the start: once the window has handled the start, no window but the main
# one shows.
settle
windows
[ -z "$alerts" ] || fail "an alert showed at start"
! grep -q '^alert "' "$log" || fail "an alert was raised at start: $(grep '^alert "' "$log" | head -1)"

# The row through the window's centre, once the view shows the frame (await_frame). The widget
# layer draws its (empty) base interface over the frame every frame and takes the pointer first:
# moves over the frame leave it as it was.
. "$(dirname "$0")/frame_lib.sh"
frame=$(await_frame "$win") || fail "the view does not show the slide's 3D frame: $frame"
xdotool mousemove --window "$win" 400 300
settle
xdotool mousemove --window "$win" 420 320
frame=$(await_frame "$win") || fail "after the pointer the view does not show the slide's 3D frame: $frame"
# The widget layer started without a complaint, and every UI font opened.
! grep -q "GLUI:" "$log" || fail "the widget layer complained: $(grep "GLUI:" "$log")"
! grep -q 'alert .*"Font ' "$log" || fail "a font failed: $(grep 'alert .*"Font ' "$log")"
# Without a sequencer the log says once that MIDI is off (its warning line; the scripted run also
# traces the window's status, which must say it once too), and no alert says it.
if [ ! -e /dev/snd/seq ]; then
  [ "$(grep -c "^quirabelle: MIDI is off" "$log")" = 1 ] || fail "the log does not say once that MIDI is off"
  [ "$(grep -c '^status "MIDI is off' "$log")" = 1 ] || fail "the window's status does not say once that MIDI is off"
  ! grep -q "quirabelle: alert" "$log" || fail "an alert was shown: $(grep "quirabelle: alert" "$log")"
  ! grep -q '^alert "' "$log" || fail "an alert was raised: $(grep '^alert "' "$log" | head -1)"
fi

"$closer" "$win"
program_ended() { ! kill -0 "$pid" 2>/dev/null; }
wait_until "the application to quit by its close box" program_ended
kill -0 "$pid" 2>/dev/null && fail "the close box did not quit the application"
status=0
wait "$pid" || status=$?
[ "$status" = 0 ] || fail "the application quit with status $status"
echo "window opened, the view showed the slide's 3D frame ($frame), closed cleanly"
