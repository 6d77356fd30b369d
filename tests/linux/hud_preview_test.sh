#!/usr/bin/env bash
# The computer-keyboard HUD in the real program under Xvfb, its window at 1280 x 800: with
# "View.ShowKBCallout" on (its default) and the Instrument box shown, View > "Computer Keys Play
# the Instrument" switches the HUD with the typed keys' target: a 590 x 240 callout of key
# captions over the view (the region that changed between the two screenshots, with light
# caption pixels in it); View > Instrument > Drums changes its captions to the drum names. The screenshots are read by
# hud_check.py; the HUD's is kept when QV_KEEP_SHOT names a file. Quits by the close box.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$(readlink -f "$1")
closer=$(readlink -f "$2")
. "$(dirname "$0")/frontend_lib.sh"
check="$(cd "$(dirname "$0")" && pwd)/hud_check.py"

own_home
cd "$work"
start
xdotool windowsize --sync "$win" 1280 800
sleep 1
shot() { xwd -silent -id "$win" | convert xwd:- -depth 8 ppm:"$work/$1.ppm"; }

view_entry 17   # View > Show Instrument
await "drawmode(instrvisible,on) ...OK"
# The box has settled once two shots in a row agree.
shot before
for _ in $(seq 1 50); do
  sleep 0.3
  shot again
  cmp -s "$work/before.ppm" "$work/again.ppm" && break
  mv "$work/again.ppm" "$work/before.ppm"
done

# View > Computer Keys Play the Instrument switches the typed keys' target: the HUD comes or goes
# with it, whichever the stored target was.
view_entry 4
await "drawmode(alphanumerictarget,instrument) ...OK"
reading=""
for _ in $(seq 1 50); do
  shot switched
  if reading=$(python3 "$check" callout "$work/before.ppm" "$work/switched.ppm"); then break; fi
  sleep 0.3
done
case "$reading" in Failure:*) fail "${reading#Failure: }" ;; esac
read -r x0 y0 x1 y1 which n <<<"$reading"
echo "the HUD's callout at ($x0, $y0)-($x1, $y1) with $n light pixels"
if [ "$which" = A ]; then
  # It went away: switched back, it shows again.
  view_entry 4
  await_times "drawmode(alphanumerictarget,instrument) ...OK" 2
  # Shown again: the callout's pixels are those of the first shot.
  back=""
  for _ in $(seq 1 50); do
    shot hud
    if ! python3 "$check" changed "$work/before.ppm" "$work/hud.ppm" "$x0" "$y0" "$x1" "$y1" >/dev/null; then back=1; break; fi
    sleep 0.3
  done
  [ -n "$back" ] || fail "the HUD did not come back when the keys played the instrument again"
else
  cp "$work/switched.ppm" "$work/hud.ppm"
fi
[ -n "${QV_KEEP_SHOT:-}" ] && convert "$work/hud.ppm" "$QV_KEEP_SHOT"

# View > Instrument > Drums: the View menu's fifth entry opens the submenu on its first entry.
menu Left Left Left Left Down Down Down Down Right Down Down Down Return
await "drawmode(instrument,drums) ...OK"
for _ in $(seq 1 50); do
  shot drums
  if reading=$(python3 "$check" changed "$work/hud.ppm" "$work/drums.ppm" "$x0" "$y0" "$x1" "$y1"); then break; fi
  sleep 0.3
done
case "$reading" in Failure:*) fail "drums: ${reading#Failure: }" ;; esac
echo "the drums' captions changed $reading pixels of the HUD"
quit_by_close_box
