#!/usr/bin/env bash
# Drives the real main menu under Xvfb with xdotool, the panels answered by a script instead of a
# user (QUIRABELLE_PANEL_SCRIPT): File > Open opens the lesson the script names and Edit > Delete
# issues its pair, File > Exit (Ctrl+Q) asks "Exit" and, answered "Cancel", keeps the window; the
# close box runs the exit without its question and quits with status 0, and a lesson named on the
# command line is opened by the file command.
set -euo pipefail
app=$1
closer=$2
fixture=$3
if [ -z "${QV_INSIDE_XVFB:-}" ]; then
  export QV_INSIDE_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"  # the GL driver's and D-Bus's leaks are not ours

work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
cp -r "$fixture" "$work/Scales.lesson"
lesson="$work/Scales.lesson"
log="$work/log"

fail() { echo "$1"; echo "---- log"; cat "$log"; exit 1; }

# Starts the application with a script of answers and the given arguments; sets pid and win.
start() {
  printf '%s\n' "${answers[@]}" > "$work/answers"
  QUIRABELLE_PANEL_SCRIPT="$work/answers" "$app" "$@" >"$log" 2>&1 &
  pid=$!
  win=""
  for _ in $(seq 1 100); do
    for id in $(xdotool search --onlyvisible --name '^Quirabelle$' 2>/dev/null || true); do
      eval "$(xdotool getwindowgeometry --shell "$id")"
      [ "$WIDTH" -ge 800 ] && win=$id
    done
    [ -n "$win" ] && return 0
    kill -0 "$pid" 2>/dev/null || fail "the application died at start-up"
    sleep 0.1
  done
  fail "no Quirabelle window appeared"
}

# Waits until the log holds the exact line.
await() {
  for _ in $(seq 1 100); do
    grep -qxF -- "$1" "$log" && return 0
    sleep 0.1
  done
  fail "the log never showed: $1"
}

# Opens the File menu by a click on its title, then moves with the keys given.
menu() {
  xdotool mousemove --window "$win" 20 10 click 1
  sleep 0.5
  for k in "$@"; do xdotool key "$k"; sleep 0.1; done
}

quit_by_close_box() {
  local exits
  exits=$(grep -cxF -- "file(exit,0) ...OK" "$log" || true)
  "$closer" "$win"
  for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fail "the close box did not quit the application"
  status=0
  wait "$pid" || status=$?
  pid=""
  [ "$status" = 0 ] || fail "the application quit with status $status"
  [ "$(grep -cxF -- "file(exit,0) ...OK" "$log" || true)" -gt "$exits" ] || fail "the close box did not go through the exit"
}

# Waits until some line of the log begins with the text.
await_start() {
  for _ in $(seq 1 100); do
    grep -qF -- "$1" <(cut -c1-${#1} "$log") && return 0
    sleep 0.1
  done
  fail "no line of the log began with: $1"
}

answers=("$lesson" "cancel")
start
menu Down Down Return                       # File > Open...
await 'panel open "Open Project" [LESSON Project File (*.lesson)] -> '"$lesson"
await "file(open,0) ...OK"
menu Right Down Down Down Down Down Return   # Edit > Delete (moving Right highlights its first item)
await_start "delete(0) "
xdotool key --window "$win" ctrl+q          # File > Exit, its question answered "Cancel"
await 'question "Exit" "Are you sure you want to exit?" [Yes, Cancel] -> cancel'
await_start "file(exit,0) "
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "an exit that did not succeed closed the window"
quit_by_close_box

answers=()
start "$lesson"
await "file(open,$lesson) ...OK"
quit_by_close_box
[ "$(grep -c 'question "Exit"' "$log" || true)" = 0 ] || fail "the close box asked the exit question"
echo "File > Open, Edit > Delete, File > Exit, the close box and the command line all behaved"
