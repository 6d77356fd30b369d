# Sourced first by each front-end script, with the script's arguments: runs the script again under
# a virtual X server of its own, once.
#
# The server picks its own free display and writes its number to us only once it accepts
# connections (-displayfd). "xvfb-run -a" guesses a free number from the lock files and, when its
# server does not come up (the number taken meanwhile, or the last test's server still leaving),
# runs the script anyway. And a server that resets when its last client leaves refuses
# connections while it does: the script's window searches (xdotool) connect and leave while the
# program starts, so under load the program found no display and "died at start-up" (-noreset).
# QV_XVFB_SCREEN (WIDTHxHEIGHT) sizes its screen, 1280x1024 unless set: a script that tries the
# program on another screen sets it before it sources this file.
if [ -z "${QV_INSIDE_XVFB:-}" ]; then
  export QV_INSIDE_XVFB=1
  qv_xvfb_dir=$(mktemp -d)
  mkfifo "$qv_xvfb_dir/display"
  Xvfb -displayfd 3 -screen 0 "${QV_XVFB_SCREEN:-1280x1024}x24" -nolisten tcp -noreset 3>"$qv_xvfb_dir/display" 2>"$qv_xvfb_dir/log" &
  qv_xvfb_pid=$!
  qv_display=""
  # A server that cannot start closes the pipe without a number; a minute covers a loaded machine.
  read -r -t 60 qv_display <"$qv_xvfb_dir/display" || true
  if [ -z "$qv_display" ]; then
    echo "Failure: the virtual X server did not start"
    cat "$qv_xvfb_dir/log"
    kill "$qv_xvfb_pid" 2>/dev/null || true
    rm -rf "$qv_xvfb_dir"
    exit 1
  fi
  export DISPLAY=":$qv_display"
  qv_status=0
  "$0" "$@" || qv_status=$?
  kill "$qv_xvfb_pid" 2>/dev/null || true
  wait "$qv_xvfb_pid" 2>/dev/null || true
  rm -rf "$qv_xvfb_dir"
  exit "$qv_status"
fi
