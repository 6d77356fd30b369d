#!/usr/bin/env bash
# Files whose read would never end, in the running program under Xvfb. Each sound module's variable
# (QUIRABELLE_SOUND_DEVICES_MODULE, QUIRABELLE_STK_MODULE) naming a pipe: the window shows and the
# session starts, the log names each module from its variable, and the devices' module, opened at
# the start, is refused as no regular file. A resources folder (QUIRABELLE_RESOURCES) whose rhyme
# word list is a link to /dev/zero, then a pipe: the session starts, the log says the list is not
# read and why, and the close box ends the program at once (it waited for the list's read for good).
# With every resource a pipe, the window shows (it never did) and the session starts without them.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
resources=$3
. "$(dirname "$0")/frontend_lib.sh"
export QUIRABELLE_LOG_TO_STDERR=1

answers=()

# ---- The sound modules named as pipes ----
mkfifo "$work/devices.so" "$work/stk.so"
QUIRABELLE_SOUND_DEVICES_MODULE="$work/devices.so" QUIRABELLE_STK_MODULE="$work/stk.so" start
await "session started"
await_start "quirabelle: The sound devices' module is missing: "
grep -qxF "quirabelle: The sound devices' module is missing: $work/devices.so cannot be opened: it is not a regular file" "$log" ||
  fail "the log did not refuse the devices' pipe as no regular file: $(grep -F 'module' "$log" | head -3)"
grep -qxF "quirabelle: sound devices from $work/devices.so" "$log" ||
  fail "the devices' module was not taken from its variable: $(grep -F 'sound devices from' "$log")"
grep -qxF "quirabelle: STK's units from $work/stk.so" "$log" ||
  fail "STK's module was not taken from its variable: $(grep -F "STK's units from" "$log")"
if grep -q '^alert "' "$log"; then fail "an alert was raised for the modules: $(grep '^alert "' "$log" | head -1)"; fi
quit_by_close_box

# ---- The rhyme word list a link to /dev/zero, then a pipe ----
# The folder is the program's own, its files links to them, but for the list.
mkdir -p "$work/resources"
for entry in "$resources"/* "$resources"/.[!.]*; do
  [ -e "$entry" ] && ln -s "$entry" "$work/resources/$(basename "$entry")"
done
for kind in zero pipe; do
  rm -f "$work/resources/dict.txt"
  if [ "$kind" = zero ]; then ln -s /dev/zero "$work/resources/dict.txt"; else mkfifo "$work/resources/dict.txt"; fi
  QUIRABELLE_RESOURCES="$work/resources" start
  await "session started"
  settle
  # The close box ends the program: its exit waited for the list's read, which never ended.
  quit_by_close_box
  grep -qxF "quirabelle: The resource $work/resources/dict.txt is not read: it is not a regular file" "$log" ||
    fail "the log did not say the rhyme word list a $kind is not read: $(grep -F 'dict.txt' "$log" | head -3)"
done

# ---- Every resource a pipe ----
# The window showed never: its first frame's pictures and faces are read before it. Now each
# resource is refused, the session starts without them, and the close box ends the program.
rm -rf "$work/resources"
(cd "$resources" && find -L . -type d) | while read -r folder; do mkdir -p "$work/resources/$folder"; done
(cd "$resources" && find -L . -type f) | while read -r file; do mkfifo "$work/resources/$file"; done
QUIRABELLE_RESOURCES="$work/resources" start
await "session started"
settle
quit_by_close_box
grep -qxF "quirabelle: The resource $work/resources/dict.txt is not read: it is not a regular file" "$log" ||
  fail "the log did not say the rhyme word list, a pipe among pipes, is not read"
