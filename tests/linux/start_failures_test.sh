#!/usr/bin/env bash
# A start that cannot show its window says why, once, through the log, and ends with status 1: never
# an abort or a crash (a core) before its first line. Each case is a way the window platform fails:
# a platform Qt does not have (Qt's fatal error, as when the display refuses the connection), a
# platform that composes no OpenGL into windows, no GL driver to load.
set -uo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ulimit -c unlimited
cases=(
  "QT_QPA_PLATFORM=nosuchplatform|nosuchplatform"
  "QT_QPA_PLATFORM=offscreen|\"offscreen\" shows no OpenGL view"
  "QT_QPA_PLATFORM=minimal|\"minimal\" shows no OpenGL view"
  "QT_QPA_PLATFORM=vnc|\"vnc\" shows no OpenGL view"
  "LIBGL_DRIVERS_PATH=$work/no-drivers|no OpenGL context on the display"
)
for entry in "${cases[@]}"; do
  setting=${entry%%|*} reason=${entry#*|}
  mkdir -p "$work/run"
  out=$(cd "$work/run" && env "$setting" "$app" 2>&1)
  status=$?
  cores=$(ls "$work/run" | grep -c '^core' || true)
  rm -rf "$work/run"
  [ "$status" = 1 ] || { echo "Failure: $setting: exit status $status (expected 1)"; echo "$out" | tail -n 20; exit 1; }
  [ "$cores" = 0 ] || { echo "Failure: $setting: the start left a core"; exit 1; }
  said=$(grep -c '^quirabelle: cannot start: ' <<<"$out" || true)
  [ "$said" = 1 ] || { echo "Failure: $setting: \"cannot start\" said $said times"; echo "$out" | tail -n 20; exit 1; }
  grep -q "^quirabelle: cannot start: .*$reason" <<<"$out" || { echo "Failure: $setting: the reason is not named: $(grep 'cannot start' <<<"$out")"; exit 1; }
done
echo "every failed start said why and ended with status 1"
