# Drives the program's menu bar by its keys, for the front-end scripts (sourced; needs xdotool and
# $pid, the program's process, under the script's X server).
#
# A key sent while Qt closes one menu and opens the next (Left and Right between titles, Right into
# a submenu) could be dropped on a loaded machine, and a lost Left chose an entry of another menu:
# Qt's menus are windows of the program's own, seen beside its main window, and those keys wait
# until the change is on screen.

# menu_popups WINDOW: the ids of the program's visible windows other than WINDOW (its open menus).
menu_popups() {
  { xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true; } | grep -vx "$1" | sort | tr '\n' ' '
}

# menu_changed WINDOW BEFORE: some menu is open and the open menus are not BEFORE.
menu_changed() {
  local now
  now=$(menu_popups "$1")
  [ -n "$now" ] && [ "$now" != "$2" ]
}

# menu_keys WINDOW KEY...: once the window has handled what came before (settle), opens the File
# menu by a click on its title and sends the keys. The keys that change which menus are open wait
# until the change is on screen; the X server keeps the order of the others.
menu_keys() {
  local w=$1 before
  shift
  settle
  xdotool mousemove --window "$w" 20 10 click 1
  wait_until "the File menu to open" menu_changed "$w" ""
  for k in "$@"; do
    case $k in
      Left|Right)
        before=$(menu_popups "$w")
        xdotool key "$k"
        wait_until "the menus to change after $k (open: $before)" menu_changed "$w" "$before"
        ;;
      *) xdotool key "$k" ;;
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
