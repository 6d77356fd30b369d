#!/usr/bin/env bash
# Checks a slide's exported sound with soxi and sox: 44100 Hz stereo, a peak between -6 and -1
# dBFS, and a length that covers the music (seconds, the first argument) and the release of its last
# notes, at most 2 s more, ending where the release has died away. Prints "Failure:" and exits 1.
set -euo pipefail
wav=$1
music=$2
fail() { echo "Failure: $1"; exit 1; }

[ "$(soxi -r "$wav")" = 44100 ] || fail "the rate is $(soxi -r "$wav")"
[ "$(soxi -c "$wav")" = 2 ] || fail "the channels are $(soxi -c "$wav")"
length=$(soxi -D "$wav")
peak() { sox "$wav" -n "$@" stat 2>&1 | awk '/Maximum amplitude/ {max=$3} /Minimum amplitude/ {min=-$3} END {print (max > min ? max : min)}'; }
whole=$(peak)
db=$(awk -v p="$whole" 'BEGIN {print (p > 0 ? 20 * log(p) / log(10) : -999)}')
awk -v d="$db" 'BEGIN {exit !(d >= -6 && d <= -1)}' || fail "the peak is $db dBFS"
awk -v l="$length" -v m="$music" 'BEGIN {exit !(l > m + 0.1 && l <= m + 2.01)}' ||
  fail "the file lasts $length s for $music s of music"
# The last chord still sounds where the music ends, and has died away where the file ends.
release=$(peak trim "$music" 0.1)
last=$(peak trim -0.05)
awk -v r="$release" -v p="$whole" 'BEGIN {exit !(r > 0.01 * p)}' || fail "nothing sounds after the music's end ($release)"
awk -v e="$last" -v p="$whole" 'BEGIN {exit !(e < 0.01 * p)}' || fail "the file ends while it still sounds ($last)"
echo "sox: peak $db dBFS, $length s for $music s of music, the release rings on and dies away"
