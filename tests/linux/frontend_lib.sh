# The helpers of the front-end scripts: run under the X server of xvfb_lib.sh by the script that sources this file, with
# $app (the program), $closer (the close-box tool) and, optionally, $fixture (a lesson) set. Starts the application with a script of
# answers, waits for lines of its log and quits it by its close box.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"  # the GL driver's and D-Bus's leaks are not ours

work=$(mktemp -d)
pid=""
# QV_KEEP_LOG names a file that keeps the program's log past the script (its sync answers' frame
# counts, for a measurement).
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; [ -n "${qv_log_watch_pid:-}" ] && kill "$qv_log_watch_pid" 2>/dev/null; [ -z "${QV_KEEP_LOG:-}" ] || cp "$log" "$QV_KEEP_LOG" 2>/dev/null; rm -rf "$work"' EXIT
log="$work/log"
# Every script has a home, settings and a temporary folder of its own (xvfb_lib.sh): the preferences
# and the view a run leaves at its quit never start another script, before or beside it.
# A lesson fixture, when the script has one, is opened from a copy.
if [ -n "${fixture:-}" ]; then
  cp -r "$fixture" "$work/Scales.lesson"
  lesson="$work/Scales.lesson"
fi

# "Failure:" is what the test command's summary picks out of a failed test's output; the end of
# the program's log says what it was doing.
fail() {
  echo "Failure: $1"
  echo "---- the program's log, its last 60 lines"
  tail -n 60 "$log" 2>/dev/null || true
  exit 1
}

. "$(dirname "${BASH_SOURCE[0]}")/wait_lib.sh"
. "$(dirname "${BASH_SOURCE[0]}")/menu_lib.sh"
. "$(dirname "${BASH_SOURCE[0]}")/setup_panel_lib.sh"

# The main window's title follows the project: it is found as the program's largest window, at
# least 150 x 150 (its smallest size; Qt's helper windows are a pixel or a few), whatever size the
# settings start it at.
find_main_window() {
  local id area=0
  for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true); do
    WIDTH=0 HEIGHT=0
    eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null)"
    [ "$WIDTH" -ge 150 ] && [ "$HEIGHT" -ge 150 ] && [ $((WIDTH * HEIGHT)) -gt "$area" ] && win=$id && area=$((WIDTH * HEIGHT))
  done
  [ -n "$win" ]
}

# Starts the application with a script of answers and the given arguments; sets pid and win, and
# returns once the session has started and the window has handled what came before (settle).
start() {
  printf '%s\n' "${answers[@]}" > "$work/answers"
  QUIRABELLE_PANEL_SCRIPT="$work/answers" "$app" "$@" >"$log" 2>&1 &
  pid=$!
  win=""
  wait_until "the Quirabelle window" find_main_window
  # With start_key set, that key is pressed as soon as the window shows (the splash goes at once).
  [ -n "${start_key:-}" ] && xdotool key --window "$win" "$start_key"
  # With start_shots set, the window is shot as fast as it goes until the session starts
  # ($work/start-N.xwd), so that the splash of the first frames is caught.
  if [ -n "${start_shots:-}" ]; then
    for i in $(seq 1 100); do
      xwd -silent -id "$win" >"$work/start-$i.xwd" 2>/dev/null || true
      grep -qxF "session started" "$log" && break
    done
  fi
  # The session starts once the splash goes (by itself a moment after it shows); without a lesson
  # named it shows the set-up panel, which the scripts close (Cancel) unless they keep it.
  await_session "$@"
  settle
}


# Waits until the log holds the exact line.
log_has() { grep -qxF -- "$1" "$log"; }
await() { wait_until "the log line: $1" log_has "$1"; }

# await_saves_written: once a save's answer is in the log, until the program reported every save
# answered so far written ("saved files written N" follows each save's answer, even one repeated,
# once none of its files is still being written): the files read after it are the saves'.
saves_answered() { grep -c '^file(save[a-z]*,[^)]*) \.\.\.' "$log" || true; }
saves_written() { grep -c '^saved files written [0-9]*$' "$log" || true; }
all_saves_written() { [ "$(saves_written)" -ge "$(saves_answered)" ]; }
await_saves_written() { wait_until "the program's report that the saves' files are written" all_saves_written; }

# Waits until the log holds the exact line at least n times (a command run again).
log_has_times() { [ "$(grep -cxF -- "$1" "$log" || true)" -ge "$2" ]; }
await_times() { wait_until "the log line, $2 times: $1" log_has_times "$1" "$2"; }

# xwd ARGS: the system's xwd, whose picture is passed on only once whole, read again at once when
# it ended on another window gone meanwhile, ours still there. xwd asks the server about every
# window on the screen (their visuals, for the part of the screen it reads), and ends at the first
# one gone by the time it asks: the program's menus are windows of their own that Qt destroys as
# they close (Help and each submenu a new window at every opening), so a read right after a menu
# ended the script with BadWindow on the closed menu's id. Every script's pipeline from xwd takes
# this, shot's too.
xwd() {
  local out err id tries=0
  out=$(mktemp) err=$(mktemp)
  until command xwd "$@" >"$out" 2>"$err"; do
    id=$(sed -n 's/.*Resource id in failed request: *\(0x[0-9a-fA-F]*\).*/\1/p' "$err" | head -n 1)
    if grep -q BadWindow "$err" && [ -n "$id" ] && [ -n "${win:-}" ] && [ $((id)) -ne $((win)) ] &&
      [ $((tries += 1)) -le 20 ] && xwininfo -id "$win" >/dev/null 2>&1; then
      echo "xwd lost another window ($id); read again" >&2
      continue
    fi
    cat "$err" >&2
    rm -f "$out" "$err"
    return 1
  done
  cat "$out"
  rm -f "$out" "$err"
}
# shot NAME: the window's pixels as $work/NAME.ppm, 8 bits a channel. A window that is gone fails
# the script with the program's state and log, where the bare pipeline ended it without a word.
shot() {
  if ! { xwd -silent -id "$win" | convert xwd:- -depth 8 ppm:"$work/$1.ppm"; } 2>"$work/shot.err"; then
    kill -0 "$pid" 2>/dev/null && fail "the window could not be read: $(head -c 300 "$work/shot.err")"
    local status=0
    wait "$pid" || status=$?
    fail "the application ended (status $status) while its window was being read"
  fi
  # A developer looking at what a script saw sets QV_SHOT_DIR: every shot is kept there as a PNG.
  if [ -n "${QV_SHOT_DIR:-}" ]; then
    mkdir -p "$QV_SHOT_DIR"
    convert "$work/$1.ppm" "$QV_SHOT_DIR/$(basename "$0" .sh)-$1.png"
  fi
}

# steady_shot NAME: after a frame drawn since the last one, a shot ($work/NAME.ppm) alike to the one
# taken before it under that name (textures load and the camera settles over a few frames).
steady_shot() {
  settle
  [ -f "$work/$1.ppm" ] && cp "$work/$1.ppm" "$work/previous.ppm"
  shot "$1"
  cmp -s "$work/$1.ppm" "$work/previous.ppm"
}
# steady NAME: waits until two shots of NAME in a row are alike; $work/NAME.ppm is the last.
steady() {
  rm -f "$work/$1.ppm" "$work/previous.ppm"
  wait_until "the view to stop changing ($1)" steady_shot "$1"
  [ -z "${QV_KEEP_SHOT:-}" ] || convert "$work/$1.ppm" "$QV_KEEP_SHOT-$1.png"
}

# Opens the File menu by a click on its title, then moves with the keys given (menu_lib.sh).
menu() { menu_keys "$win" "$@"; }

# view_entry N: the View menu's n-th entry.
view_entry() { menu_view_entry "$win" "$1"; }

# show_3d_frame: the work view on the 3D frame (View > Switch Work View unless it shows), where the
# Create menu places cells and the Notation menu adds staves.
show_3d_frame() {
  box_shown 3 && return 0
  view_entry 13
  wait_until "the 3D frame to show" box_shown 3
}

quit_by_close_box() {
  local exits
  exits=$(grep -cxF -- "file(exit,0) ...OK" "$log" || true)
  "$closer" "$win"
  local quitting=$pid
  pid=""  # its end is what is awaited here, not a failure
  wait_until "the application to quit by its close box" program_ended "$quitting"
  pid=$quitting
  status=0
  wait "$pid" || status=$?
  pid=""
  [ "$status" = 0 ] || fail "the application quit with status $status"
  [ "$(grep -cxF -- "file(exit,0) ...OK" "$log" || true)" -gt "$exits" ] || fail "the close box did not go through the exit"
}

# Waits until some line of the log begins with the text.
log_has_start() { grep -qF -- "$1" <(cut -c1-${#1} "$log"); }
await_start() { wait_until "a log line beginning: $1" log_has_start "$1"; }

program_ended() { ! kill -0 "$1" 2>/dev/null; }

# targets_value LABEL: the value of the line LABEL of a new Help > Interface State > Targets report
# (the question the program logs), once the window has handled what came before.
targets_head=$'question "Targets" "Target Editable \t= '
targets_reports_past() { [ "$(grep -cF -- "$targets_head" "$log" || true)" -gt "$1" ]; }
targets_value() {
  local before
  before=$(grep -cF -- "$targets_head" "$log" || true)
  settle
  menu Left Up Right Return
  wait_until "Help > Interface State > Targets to show its report" targets_reports_past "$before"
  awk -v head="$targets_head" -v label="$1" -v want="$((before + 1))" 'index($0, head) == 1 { n++ }
       n == want && index($0, label " ") == 1 && /\t= / { sub(/^[^=]*= /, ""); v = $0 }
       END { print v }' "$log"
}

# waltz_score FILE MEASURES: writes a MusicXML score of MEASURES measures of 3/8 (a quarter and an
# eighth each, the part "Melody") and sets truth to the count of measures MuseScore reads in it,
# the truth the program's counts are held to, failing unless it is MEASURES.
waltz_score() {
  local i
  {
    printf '<?xml version="1.0" encoding="UTF-8"?>\n<score-partwise version="3.1"><part-list><score-part id="P1"><part-name>Melody</part-name></score-part></part-list><part id="P1">\n'
    for ((i = 1; i <= $2; i++)); do
      printf '<measure number="%d">' "$i"
      [ "$i" = 1 ] && printf '<attributes><divisions>2</divisions><key><fifths>0</fifths></key><time><beats>3</beats><beat-type>8</beat-type></time><clef><sign>G</sign><line>2</line></clef></attributes>'
      printf '<note><pitch><step>E</step><octave>5</octave></pitch><duration>2</duration><type>quarter</type></note>'
      printf '<note><pitch><step>C</step><octave>5</octave></pitch><duration>1</duration><type>eighth</type></note></measure>\n'
    done
    printf '</part></score-partwise>\n'
  } >"$1"
  QT_QPA_PLATFORM=offscreen mscore3 -o "$work/Waltz.mscx" "$1" >/dev/null 2>&1 || fail "MuseScore could not read the fixture"
  truth=$(/usr/bin/python3 -c "import sys, xml.etree.ElementTree as ET; print(len(ET.parse(sys.argv[1]).getroot().find('Score').find('Staff').findall('Measure')))" "$work/Waltz.mscx")
  [ "$truth" = "$2" ] || fail "MuseScore reads $truth measures in the fixture, not $2"
}

# drop_on_window FILE: FILE dragged from a file manager ($dropper, qv_xdnd_drop) onto the window's
# middle; returns once the program has logged the drop's command once more.
drop_on_window() {
  local drops
  drops=$(grep -cF -- "file(dragdrop,$1) ..." "$log" || true)
  eval "$(xdotool getwindowgeometry --shell "$win")"
  "$dropper" "$win" $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) "$1" || fail "the window did not take the drop of $1"
  wait_until "the drop of $1 to be done" drops_logged "$1" $((drops + 1))
}
drops_logged() { [ "$(grep -cF -- "file(dragdrop,$1) ..." "$log" || true)" -ge "$2" ]; }
