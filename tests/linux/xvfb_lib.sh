# Sourced first by each front-end script, with the script's arguments: runs the script again under
# a virtual X server of its own, once, in a session of its own (below), so that two scripts run at
# once share nothing.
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
  # A server that cannot start closes the pipe without a number; the waits' one bound (a minute,
  # times QV_TEST_TIME_SCALE) covers a loaded machine.
  . "$(dirname "${BASH_SOURCE[0]}")/wait_lib.sh"
  read -r -t "$qv_wait_seconds" qv_display <"$qv_xvfb_dir/display" || true
  if [ -z "$qv_display" ]; then
    echo "Failure: the virtual X server did not start"
    cat "$qv_xvfb_dir/log"
    kill "$qv_xvfb_pid" 2>/dev/null || true
    rm -rf "$qv_xvfb_dir"
    exit 1
  fi
  export DISPLAY=":$qv_display"
  # The session's folders are the script's own and go with it: a home (the program's settings and
  # recent documents, its data folder, the Trash, the Documents folder its file panels start in, the
  # caches, a ~/.asoundrc) and the temporary folder (TMPDIR), where the program keeps files under
  # fixed names (QuirabelleTemp/, OldLibrary, ATV_Output.mov, simplex.txt, HTML/). Two programs at
  # once would otherwise share them, and the user's own home would start the program as its user
  # left it.
  export HOME="$qv_xvfb_dir/home"
  export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
  export XDG_STATE_HOME="$HOME/.local/state" TMPDIR="$qv_xvfb_dir/tmp"
  mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME" "$TMPDIR"
  qv_status=0
  "$0" "$@" || qv_status=$?
  kill "$qv_xvfb_pid" 2>/dev/null || true
  wait "$qv_xvfb_pid" 2>/dev/null || true
  rm -rf "$qv_xvfb_dir"
  exit "$qv_status"
fi
