# The set-up panel that the session shows at its start when no lesson was named, for the front-end
# scripts (sourced; needs $win, a fail function, xdotool, xwd and ImageMagick's convert).
#
# The window's row where the view begins: the first dark pixel below the menu bar, at x = 5.
view_top() {
  xwd -silent -id "$win" 2>/dev/null | convert xwd:- -crop 1x80+5+0 +repage -depth 8 txt:- 2>/dev/null |
    awk -F'[:(,]' '/^0,/ { if ($4 + 0 < 128) { print $2 + 0; exit } }'
}

# The set-up panel hangs 32 pixels below the view's top from x = 90; its gallery is filled with
# (26,26,26) where the timeline shows none. Presses Cancel (its centre 583 below the view's top at
# x = 537) until the panel is gone.
setup_panel_shown() {
  local top=$1
  xwd -silent -id "$win" 2>/dev/null | convert xwd:- -crop "1x1+400+$((top + 300))" +repage -depth 8 txt:- 2>/dev/null |
    grep -q '(26,26,26'
}
close_setup_panel() {
  local top
  for _ in $(seq 1 300); do
    # Read each time: a window that has just appeared has not drawn its menu bar yet.
    top=$(view_top)
    if [ -n "$top" ] && [ "$top" -gt 0 ] && setup_panel_shown "$top"; then
      xdotool mousemove --window "$win" 537 $((top + 583)) click 1
      sleep 0.2
      setup_panel_shown "$top" || return 0
    fi
    sleep 0.1
  done
  fail "the set-up panel did not close"
}

# Waits for the session's start (the splash gone, "session started" in $log) and, unless the
# program was given a lesson (any argument) or the script keeps it (keep_setup_panel), closes
# the set-up panel the start shows.
await_session() {
  local i
  for i in $(seq 1 600); do
    grep -qxF "session started" "$log" && break
    sleep 0.1
  done
  grep -qxF "session started" "$log" || fail "the session never started (the splash stayed)"
  [ "$#" -eq 0 ] && [ -z "${keep_setup_panel:-}" ] && close_setup_panel
  return 0
}
