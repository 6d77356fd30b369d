# Drives the program's menu bar by its keys, for the front-end scripts (sourced; needs xdotool and
# $pid, the program's process, under the script's X server).
#
# A key sent while Qt closes one menu and opens the next (Left and Right between titles, Right into
# a submenu) could be dropped on a loaded machine, and a lost Left chose an entry of another menu.
# So the keys that change which menus are open wait until the change is on screen: Qt's menus are
# windows of the program's own, seen beside its main window.

# menu_popups WINDOW: the ids of the program's visible windows other than WINDOW (its open menus).
menu_popups() {
  { xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true; } | grep -vx "$1" | sort | tr '\n' ' '
}

# menu_await_change WINDOW BEFORE: waits until some menu is open and the open menus are not BEFORE
# (a minute at most, as the other waits: the sanitizer build answers slowly on a loaded machine).
menu_await_change() {
  local now
  for _ in $(seq 1 600); do
    now=$(menu_popups "$1")
    [ -n "$now" ] && [ "$now" != "$2" ] && return 0
    sleep 0.1
  done
  return 1
}

# menu_keys WINDOW KEY...: opens the File menu by a click on its title (again if no menu opened,
# a click under load can come before the window takes it) and sends the keys.
menu_keys() {
  local w=$1 before attempt
  shift
  for attempt in 1 2 3; do
    xdotool mousemove --window "$w" 20 10 click 1
    menu_await_change "$w" "" && break
    [ "$attempt" = 3 ] && fail "the File menu did not open"
  done
  for k in "$@"; do
    case $k in
      Left|Right)
        before=$(menu_popups "$w")
        xdotool key "$k"
        menu_await_change "$w" "$before" || fail "the menus did not change after $k (open: $before)"
        ;;
      *) xdotool key "$k"; sleep 0.05 ;;
    esac
  done
}

# menu_view_entry WINDOW N: the View menu's n-th entry (Left from the File menu's title wraps round
# to Help: File, Help, Inspect, Arrange, View).
menu_view_entry() {
  local keys=(Left Left Left Left)
  for _ in $(seq 2 "$2"); do keys+=(Down); done
  menu_keys "$1" "${keys[@]}" Return
}
