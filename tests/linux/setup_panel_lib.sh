# The set-up panel that the session shows at its start when no lesson was named, for the front-end
# scripts (sourced; its place is the one the program reports, box 9 of settle).
. "$(dirname "${BASH_SOURCE[0]}")/wait_lib.sh"

# press_setup_panel X Y: once the panel shows, presses it at X/624 of its width and Y/580 of its
# height (the panel's own layout, whatever the scale).
press_setup_panel() {
  wait_until "the set-up panel to show" box_shown 9
  local x y w h
  read -r x y w h <<<"$(box_place 9)"
  xdotool mousemove --window "$win" $((x + w * $1 / 624)) $((y + h * $2 / 580)) click 1
}
# Presses the panel's Cancel and waits until the panel is gone.
close_setup_panel() {
  press_setup_panel 447 551
  wait_until "the set-up panel to close after its Cancel" box_hidden 9
}
# Presses the panel's Choose (what it then does is the caller's to await).
choose_in_setup_panel() { press_setup_panel 553 551; }

# Waits for the session's start (the splash gone, "session started" in $log) and, unless the
# program was given a lesson (any argument) or the script keeps it (keep_setup_panel), closes
# the set-up panel the start shows.
await_session() {
  await "session started"
  [ "$#" -eq 0 ] && [ -z "${keep_setup_panel:-}" ] && close_setup_panel
  return 0
}
