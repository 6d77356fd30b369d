# The waits of the front-end scripts (sourced): each waits on what the program reports, its log or
# its window's "_QV_SYNC" answer, within one bound. Needs a fail function, $log (the program's
# output), $win (its main window) and $pid (its process, empty when none runs).

# Every wait has one bound: a minute, times QV_TEST_TIME_SCALE for a slow build or machine. A wait
# that succeeds returns as soon as the program has said so; none waits on the clock alone.
qv_wait_seconds=$(awk -v s="${QV_TEST_TIME_SCALE:-1}" 'BEGIN { n = int(60 * s + 0.5); print (n < 1 ? 1 : n) }')

# wait_until WHAT COMMAND...: runs the command every tenth of a second until it succeeds. Past the
# bound, or once the program has ended, the script fails naming what it waited for, and what the
# command last left in $reading (a colour, a checker's answer) when it sets it.
# A wait that took over half its bound says so on standard error (kept in ctest's LastTest.log
# when it passes): a machine or a load that brings the waits near the bound shows before they fail.
wait_until() {
  local what=$1
  shift
  local started=$SECONDS
  local deadline=$((started + qv_wait_seconds))
  reading=""
  until "$@"; do
    if [ -n "${pid:-}" ] && ! kill -0 "$pid" 2>/dev/null; then
      "$@" && return 0
      fail "the application ended while the script waited for: $what${reading:+ (last reading: $reading)}"
    fi
    [ "$SECONDS" -lt "$deadline" ] || fail "waited ${qv_wait_seconds} s for: $what${reading:+ (last reading: $reading)}"
    log_changes
  done
  [ $(((SECONDS - started) * 2)) -le "$qv_wait_seconds" ] ||
    echo "slow wait: $((SECONDS - started)) s of the ${qv_wait_seconds} s bound for: $what" >&2
}

# log_changes: returns once the program has written to its log since the last return (inotify), or
# after a second when it writes nothing: a predicate that settles makes the program write at once.
# One watch on the log sees every write while the script waits: a watch set anew at each wait
# missed the write that landed between the check and the watch's start, and the wait then stood its
# whole second (a sync answer often, the slower the watcher's start, the busier the machine). The
# watcher ends a minute after the log's last write, or with the script (frontend_lib.sh), and
# starts again when the next wait finds it gone or the log another file.
qv_log_watch="" qv_log_watch_pid="" qv_log_watched=""
log_changes() {
  if [ -n "$qv_log_watch" ] && { [ "$qv_log_watched" != "$log" ] || ! kill -0 "$qv_log_watch_pid" 2>/dev/null; }; then
    kill "$qv_log_watch_pid" 2>/dev/null || true
    exec {qv_log_watch}<&-
    qv_log_watch=""
  fi
  if [ -z "$qv_log_watch" ]; then
    [ -e "$log" ] || { inotifywait -qq -t 1 -e create "$(dirname "$log")" >/dev/null 2>&1 || true; return 0; }
    exec {qv_log_watch}< <(exec inotifywait -qm -t 60 -e modify,close_write --format x "$log" 2>/dev/null)
    qv_log_watch_pid=$! qv_log_watched=$log
    return 0  # the predicate is asked again, the watch now set (or about to be)
  fi
  local _
  read -r -t 1 -u "$qv_log_watch" _ || true
  # The writes that came with it are one change.
  while read -r -t 0 -u "$qv_log_watch"; do read -r -u "$qv_log_watch" _ || break; done
}

# settle: waits until the program has handled every event sent to it so far and has shown a frame
# after them (the window's "_QV_SYNC" answer), and keeps the answer's places of the shown boxes
# in $boxes for box_place. Each question is numbered one past the answers the log holds, so that a
# settle in a subshell ($(...)) numbers the next one right too.
boxes=""
settle() {
  local n
  n=$(( $(grep -c '^sync [0-9]' "$log" || true) + 1 ))
  xprop -id "$win" -f _QV_SYNC 32c -set _QV_SYNC "$n" || fail "the window's sync property could not be set"
  wait_until "the program's answer \"sync $n\"" grep -q "^sync $n " "$log"
  boxes=$(grep "^sync $n " "$log" | tail -n 1)
}
# box_place KIND: "x y width height" of the box of that kind (the view's boxes: 0 the Switch Bar, 1
# the Transport, 2 the Timeline, 3 the 3D Frame, 4 the Slides, 5 the Instrument, 6 the Inspector,
# 9 the set-up panel, 10 the object panel, 11 the action popup) in the window's device pixels (as
# xdotool and the screenshots count them, at any scale), as the
# last settle found them; nothing when it was not shown.
box_place() {
  tr ' ' '\n' <<<"$boxes" | awk -F'[:,]' -v k="$1" 'NF == 5 && $1 == k { print $2, $3, $4, $5 }'
}
# box_shown KIND / box_hidden KIND: settles, then whether the box of that kind shows.
box_shown() { settle; [ -n "$(box_place "$1")" ]; }
# playing 1 / playing 0: settles, then whether the slide plays, as the window's answer says (the log
# keeps one line for a repeated command's answer: a pause is waited on by this).
playing() { settle; grep -q " playing $1\$" <<<"$boxes"; }
box_hidden() { settle; [ -z "$(box_place "$1")" ]; }
