#!/usr/bin/env bash
# With no display the application must say so plainly and exit non-zero: never a crash.
set -uo pipefail
app=$1
for display in "" ":987"; do
  out=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$display" "$app" 2>&1)
  status=$?
  if [ "$status" = 0 ] || [ "$status" -ge 128 ]; then
    echo "Failure: DISPLAY='$display': exit status $status (expected a clean failure)"; echo "$out"; exit 1
  fi
  case "$out" in
    *"quirabelle: "*display*) ;;
    *) echo "Failure: DISPLAY='$display': no clear message: $out"; exit 1 ;;
  esac
done
echo "no display: clear error, clean exit"
