#!/usr/bin/env bash
# The on-screen instrument in the real program under Xvfb, its window at 1280 x 800: View > "Show
# Instrument" shows the Instrument box at the view's centre with the dashboard and the keyboard of
# 8 octaves from C-1 (56 white keys); a press on a white key lights it in the highlight's blue and
# its release puts it out; View > Instrument > Guitar draws the neck where the keys were, with its
# inlays at frets 3 to 21 and two at fret 12, spaced as equal temperament puts them; the
# caption's dot opens the instrument menu, and its Bass shows the bass neck. The screenshots are
# read by instrument_box_check.py; the guitar's is kept when QV_KEEP_SHOT names a file. Quits by
# the close box.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
# Absolute paths: the program runs in the scratch folder (below).
app=$(readlink -f "$1")
closer=$(readlink -f "$2")
. "$(dirname "$0")/frontend_lib.sh"
check="$(cd "$(dirname "$0")" && pwd)/instrument_box_check.py"

own_home
# The instrument menu's answer, three times over: a menu key lost under load can choose another
# entry whose panel takes an answer (what it writes lands in the scratch folder, not where the test
# was started); an answer left over reads as "cancel" does.
answers=("Bass" "Bass" "Bass")
cd "$work"
start
xdotool windowsize --sync "$win" 1280 800
# The menu bar takes clicks once the window has settled at its new size.
sleep 1
shot() { xwd -silent -id "$win" | convert xwd:- -depth 8 ppm:"$work/$1.ppm"; }

# try_menu LINE STEPS...: runs the menu steps until the log shows the line, three times at most;
# a key lost under load leaves a menu open or another entry chosen, which Escape closes.
try_menu() {
  local line=$1 attempt
  shift
  for attempt in 1 2 3; do
    "$@"
    for _ in $(seq 1 50); do
      grep -qxF -- "$line" "$log" && return 0
      sleep 0.1
    done
    xdotool key Escape
    sleep 0.3
    xdotool key Escape
    sleep 0.5
  done
  await "$line"
}
# View > Instrument > Guitar: the View menu's fifth entry opens the submenu on its first entry.
guitar_entry() {
  xdotool mousemove --window "$win" 20 10 click 1
  sleep 0.5
  for _ in 1 2 3 4; do xdotool key Left; sleep 0.1; done
  for _ in 2 3 4 5; do xdotool key Down; sleep 0.1; done
  xdotool key Return
  sleep 0.3
  xdotool key Down
  sleep 0.1
  xdotool key Return
}

try_menu "drawmode(instrvisible,on) ...OK" view_entry 17   # View > Show Instrument
key=""
for _ in $(seq 1 100); do
  shot keys
  if key=$(python3 "$check" keys "$work/keys.ppm"); then break; fi
  sleep 0.2
done
case "$key" in Failure:*) fail "${key#Failure: }" ;; esac
read -r kx ky <<<"$key"
echo "the keyboard's white key 28 at ($kx, $ky)"

# The key stays lit while the button is held; the release over the box lets it go.
xdotool mousemove --window "$win" "$kx" "$ky" mousedown 1
reading=""
for _ in $(seq 1 50); do
  shot pressed
  if reading=$(python3 "$check" lit "$work/pressed.ppm" "$kx" "$ky"); then break; fi
  sleep 0.2
done
xdotool mouseup 1
case "$reading" in Failure:*) fail "${reading#Failure: }" ;; esac
echo "$reading"
for _ in $(seq 1 50); do
  shot released
  if reading=$(python3 "$check" unlit "$work/released.ppm" "$kx" "$ky"); then break; fi
  sleep 0.2
done
case "$reading" in Failure:*) fail "${reading#Failure: }" ;; esac
echo "$reading"

try_menu "drawmode(instrument,guitar) ...OK" guitar_entry
for _ in $(seq 1 100); do
  shot guitar
  if reading=$(python3 "$check" frets "$work/guitar.ppm"); then break; fi
  sleep 0.2
done
[ -n "${QV_KEEP_SHOT:-}" ] && convert "$work/guitar.ppm" "$QV_KEEP_SHOT"
case "$reading" in Failure:*) fail "${reading#Failure: }" ;; esac
echo "$reading"

# The caption's dot opens the instrument menu, answered "Bass" by the script: the bass neck has
# the same inlays.
read -r dx dy <<<"$(python3 "$check" dot "$work/guitar.ppm")"
xdotool mousemove --window "$win" "$dx" "$dy" click 1
await 'menu "MenuColumnTrack" [Keyboard, Guitar, Bass, Drums] -> Bass'
await "drawmode(instrument,bass) ...OK"
for _ in $(seq 1 100); do
  shot bass
  if reading=$(python3 "$check" frets "$work/bass.ppm"); then break; fi
  sleep 0.2
done
case "$reading" in Failure:*) fail "bass: ${reading#Failure: }" ;; esac
echo "bass: $reading"
quit_by_close_box
