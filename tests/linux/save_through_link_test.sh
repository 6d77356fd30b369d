#!/usr/bin/env bash
# A lesson whose Slide folder is a link out of it, under Xvfb, the panels answered by a script
# (QUIRABELLE_PANEL_SCRIPT). First the link is swapped in after the open: slide 2 edited (Create >
# Section), slide 1 shown (Play > Previous Slide), File > Save answers failed, its alert names the
# slide and the link, nothing outside changes (sha256sum), and the close box asks to save the
# changes (Cancel stays; Don't Save leaves). Then the lesson is opened with the link in place: one
# alert of one sentence counts the slides behind it, File > Save writes the index with both its
# slides as they were (read by xmllint), Create > Slide and File > Save fail with the new slide
# named, the index still holds its two slides, and the close box asks again. At that open the Slides
# column shows both slides as missing cards (the window's state report names them "missingN"; their
# pixels dark red, not a blank window), and a click on one says why in one alert and changes
# nothing. Last, the link taken
# away and the index made to name slide 2 by a path that climbs out of the lesson: the open keeps it,
# the Slides column shows it as a missing card beside slide 1's, a click on it says why, and File >
# Save writes its entry back as it was (xmllint).
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"
. "$(dirname "$0")/slides_lib.sh"

slides() { xq "$song/index.xml" 'count(/project/mediaentry[@media="slide"])'; }
entries() { xq "$song/index.xml" '/project/mediaentry[@media="slide"]' | sed 's/ targetforio="[a-z]*"//'; }
theirs="$work/theirs"
sums() { (cd "$theirs" && find . | sort && find . -type f -exec sha256sum {} + | sort); }
save_fails() {
  local failed
  failed=$(grep -cxF -- "file(save,0) ...Failed" "$log" || true)
  settle
  menu Down Down Down Down Return           # File > Save
  wait_until "File > Save to fail" log_has_times "file(save,0) ...Failed" $((failed + 1))
}
asks_and_stays() {
  local asked
  asked=$(grep -c '^question "Document Changed" ' "$log" || true)
  settle
  "$closer" "$win"
  wait_until "the close box to ask about the changes" \
    log_has_times_start 'question "Document Changed" ' $((asked + 1))
  await_times "file(exit,0) ...Canceled" "$1"
  kill -0 "$pid" 2>/dev/null || fail "the program left though Cancel was answered"
}
log_has_times_start() { [ "$(grep -c "^$1" "$log" || true)" -ge "$2" ]; }
# card_place NAME: "x y width height" of a Slides card the last settle reported by that name.
card_place() { tr ' ' '\n' <<<"$boxes" | awk -F'[:,]' -v k="$1" 'NF == 5 && $1 == k { print $2, $3, $4, $5 }'; }
# missing_card N: the report names slide N's card missing, and its pixels inside its frame are the
# missing card's dark red (a slide's picture or a blank card is not).
missing_card() {
  local cx cy cw ch reading r g b
  read -r cx cy cw ch <<<"$(card_place "missing$1")"
  [ -n "$ch" ] || return 1
  shot missing
  reading=$(convert "$work/missing.ppm" -crop "1x1+$((cx + 6))+$((cy + ch - 6))" -depth 8 txt:- |
    sed -n 's/^0,0: (\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p')
  read -r r g b <<<"$reading"
  [ -n "$b" ] && [ "$r" -gt 80 ] && [ $((r - g)) -gt 50 ] && [ $((r - b)) -gt 50 ]
}

# click_missing N TEXT: a click on slide N's missing card gives one alert, "The slide "TEXT", and
# changes neither the card nor the index.
click_missing() {
  local cx cy cw ch alerts index
  read -r cx cy cw ch <<<"$(card_place "missing$1")"
  alerts=$(grep -c '^alert ' "$log" || true)
  index=$(sha256sum <"$song/index.xml")
  xdotool mousemove --window "$win" $((cx + cw / 2)) $((cy + ch / 2)) click 1
  await_start "alert \"Quirabelle\" \"The slide \"$2"
  settle
  [ "$(grep -c '^alert ' "$log" || true)" = $((alerts + 1)) ] || fail "a click on missing card $1 gave more than one alert"
  missing_card "$1" || fail "the click changed missing card $1"
  [ "$(sha256sum <"$song/index.xml")" = "$index" ] || fail "the click on missing card $1 wrote the index"
}

# ---- The link swapped in after the open ----
start_saved_lesson cancel "don't save"
menu Right Right Return                     # Create > Slide
await "create(slide,0) ...OK"
save_by_menu
[ "$(slides)" = 2 ] || fail "the lesson was not saved with its two slides ($(slides))"
second=$(basename "$(slide_file "$song" 2)")
menu Right Right Down Return                # Create > Section on slide 2
await "create(section,intro) ...OK"
settle
mkdir -p "$theirs"
mv "$song/Slide" "$theirs/Slide"
ln -s "$theirs/Slide" "$song/Slide"
before=$(sums)
index_before=$(sha256sum <"$song/index.xml")
xdotool key ctrl+Left                       # Play > Previous Slide: slide 1 shows
await "playback(goto_slide_prev,0.0) ...OK"
save_fails
await_start "alert \"Quirabelle\" \"The lesson \"Song\" was not saved: $second could not be written through \"Slide\" (a link)."
[ "$(sums)" = "$before" ] || fail "the save changed files behind the link: $(diff <(echo "$before") <(sums) | head -c 600)"
[ "$(sha256sum <"$song/index.xml")" = "$index_before" ] || fail "the failed save wrote the index"
asks_and_stays 1
shot swapped
quit_by_close_box

# ---- The link in place at the open ----
answers=(cancel "don't save")
start "$song"
await "file(open,$song) ...OK"
first=$(basename "$(xq "$song/index.xml" 'string((/project/mediaentry[@media="slide"])[1]/@path)')")
await_start "alert \"Quirabelle\" \"2 slides lie behind the link \"Slide\", which leads out of the lesson: they were not opened ($first and $second)."
# Every slide is missing: the Slides column shows them, not a blank window.
wait_until "the Slides column to show the slides behind the link" box_shown 4
for n in 1 2; do missing_card "$n" || fail "slide $n behind the link is no missing card: $(tr ' ' '\n' <<<"$boxes" | grep -E '^(card|missing)' | tr '\n' ' ')"; done
shot behind_link
click_missing 1 "${first%.xli}\" is missing: it lies behind the link \"Slide\", which leads out of the lesson, and was not opened."
entries_before=$(entries)
save_by_menu
[ "$(slides)" = 2 ] || fail "the save after the open wrote $(slides) slides, not the 2 the index named"
[ "$(entries)" = "$entries_before" ] || fail "the save did not write the slides' entries back as they were: $(diff <(echo "$entries_before") <(entries) | head -c 600)"
menu Right Right Return                     # Create > Slide: its file would go behind the link
await "create(slide,0) ...OK"
save_fails
await_start "alert \"Quirabelle\" \"The lesson \"Song\" was not saved: "
grep '^alert "Quirabelle" "The lesson "Song" was not saved: ' "$log" | tail -n 1 | grep -qF 'could not be written through "Slide" (a link).' ||
  fail "the failed save's alert does not name the link: $(grep '^alert ' "$log" | tail -n 1)"
[ "$(slides)" = 2 ] || fail "the failed save left the index with $(slides) slides"
[ "$(sums)" = "$before" ] || fail "the open or the saves changed files behind the link: $(diff <(echo "$before") <(sums) | head -c 600)"
asks_and_stays 1
shot opened
quit_by_close_box
# ---- A slide named outside the lesson ----
rm "$song/Slide"
mv "$theirs/Slide" "$song/Slide"
mkdir -p "$work/elsewhere"
cp "$song/Slide/$second" "$work/elsewhere/$second"
climbing="../elsewhere/$second"
python3 - "$song/index.xml" "$climbing" <<'PY'
import sys, xml.etree.ElementTree as ET
tree = ET.parse(sys.argv[1])
slides = [e for e in tree.getroot().iter("mediaentry") if e.get("media") == "slide"]
slides[1].set("path", sys.argv[2])
tree.write(sys.argv[1], encoding="UTF-8", xml_declaration=True)
PY
answers=(cancel "don't save")
start "$song"
await "file(open,$song) ...OK"
await_start "alert \"Quirabelle\" \"The slide \"$climbing\" was not opened: the index names a place outside the lesson for it."
show_slides_column
settle
missing_card 2 || fail "slide 2, named outside, is no missing card: $(tr ' ' '\n' <<<"$boxes" | grep -E '^(card|missing)' | tr '\n' ' ')"
[ -n "$(card_place card1)" ] || fail "slide 1 has no card of its own beside the missing one"
shot missing_card
entry_open=$(xq "$song/index.xml" 'string((/project/mediaentry[@media="slide"])[2]/@path)')
click_missing 2 "${second%.xli}\" is missing: the lesson's index names a place outside the lesson for it, which is never opened."
save_by_menu
[ "$(slides)" = 2 ] || fail "the save after the open wrote $(slides) slides, not the 2 the index named"
[ "$(xq "$song/index.xml" 'string((/project/mediaentry[@media="slide"])[2]/@path)')" = "$entry_open" ] ||
  fail "the save did not write the missing slide's path back as it was"
[ "$(sha256sum <"$work/elsewhere/$second")" = "$(sha256sum <"$song/Slide/$second")" ] || fail "the file outside was changed"
quit_by_close_box
echo "the save through the link failed and named $second, the close box asked; the open kept both slides ($first, $second) in one alert and in the index; a slide named outside showed as a missing card and was written back"
