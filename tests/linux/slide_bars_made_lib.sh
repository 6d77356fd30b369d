# The checks of Create > Bar and the Create menu's other items on the slide shown, shared by
# slide_bars_made_test.sh (the session that made the lesson) and slide_bars_reopened_test.sh (the
# lesson opened again), sourced after slide_bars_lib.sh has made the lesson.
# ---- Create > Bar on the slide shown, after each way of showing it ----
# snapshot NAME (lesson_lib.sh): File > Save, then the lesson's files as $work/NAME, but for the
# pictures and what the index keeps of the view and the selection (the Keyframe menu's kind and the
# entry input goes to follow the item selected, the new one).
# changed_files A B: the files that differ between two snapshots, or are in one only.
changed_files() {
  (cd "$work" && diff -rq "$1" "$2" || true) |
    sed -E "s#^Files $1/([^ ]*) and .*#\1#; s#^Only in ($1|$2)/?([^:]*): (.*)#\2/\3#; s#^/##"
}
bars_made=0
# words_of LINE: what the Edit menu names the step of the command that answered LINE.
words_of() {
  case "$1" in
    "create(roman,0) ...OK") echo "New Bar" ;;
    "create(section,intro) ...OK") echo "New Section" ;;
    "create(voxline,0) ...OK") echo "New Vox Line" ;;
    "create(moviecell,text) ...OK") echo "New Text Cell" ;;
    "create(moviecell,table_key) ...OK") echo "New Key Table" ;;
    "create(moviecell,2d_gtr) ...OK") echo "New 2D Guitar" ;;
    "create(moviecell,pointer) ...OK") echo "New Pointer" ;;
    *) fail "no words known for $1" ;;
  esac
}
# first_difference A B FILE: the first lines of FILE where snapshots A and B part.
first_difference() { diff "$work/$1/$3" "$work/$2/$3" 2>&1 | head -n 4 | cut -c1-300; }
# undone_and_redone N WAY LINE: Edit > Undo of the step LINE answered gives every file back as it
# was before it (snapshot "before"), and Edit > Redo every file as it was after it ("with"),
# compared with cmp.
undone_and_redone() {
  local n=$1 way=$2 line=$3 other
  step undo "$(words_of "$line")"
  snapshot undone
  other=$(changed_files before undone)
  [ -z "$other" ] || fail "after $way to slide $n, the undo of $line left files changed: $(echo $other): $(first_difference before undone "${other%% *}")"
  step redo "$(words_of "$line")"
  snapshot redone
  other=$(changed_files with redone)
  [ -z "$other" ] || fail "after $way to slide $n, the redo of $line left files other than after it: $(echo $other): $(first_difference with redone "${other%% *}")"
  step undo "$(words_of "$line")"
}
# made_on_shown N WAY LINE KEYS...: slide N is the one shown after WAY; the Create menu's entry the
# keys reach (its feedback LINE) adds to it and to its files alone, and Edit > Undo gives every file
# back as it was, Edit > Redo every file as after it. A bar counts one bar more on the slide's counter.
made_on_shown() {
  local n=$1 way=$2 line=$3 was now stem other done
  shift 3
  wait_until "slide $n to be the one shown after $way" slide_selected "$n"
  snapshot before
  was=$(counter)
  done=$(grep -cxF -- "$line" "$log" || true)
  menu Right Right "$@" Return
  await_times "$line" $((done + 1))
  now=$(counter)
  if [ "$line" = "create(roman,0) ...OK" ]; then
    bars_made=$((bars_made + 1))
    [ "${now##* / }" = $((${was##* / } + 1)) ] ||
      fail "after $way to slide $n (\"$was\"), Create > Bar left it at \"$now\", not one bar more"
  fi
  shot "made_on_$n"
  snapshot with
  stem=$(slide_file "$work/before" "$n")
  stem=${stem#"$work/before/"}
  stem=${stem%.xli}
  changed_files before with | grep -qxF "$stem.xli" || fail "after $way, $line left slide $n's file $stem.xli unchanged"
  other=$(changed_files before with | grep -vxE "$stem\.(xli|mid|wav)|index\.xml" || true)
  [ -z "$other" ] || fail "after $way to slide $n, $line changed other files: $(echo $other)"
  # The lesson's index changes in the slide's own entry alone (its sections' summary).
  grep -vF "path=\"$stem.xli\"" "$work/before/index.xml" >"$work/index.before"
  grep -vF "path=\"$stem.xli\"" "$work/with/index.xml" >"$work/index.with"
  cmp -s "$work/index.before" "$work/index.with" ||
    fail "after $way to slide $n, $line changed the index beyond slide $n's entry: $(diff "$work/index.before" "$work/index.with" | head -c 800)"
  undone_and_redone "$n" "$way" "$line"
  now=$(counter)
  [ "${now##* / }" = "${was##* / }" ] || fail "after the undo of $line on slide $n, it reads \"$now\", not \"$was\"'s total"
}
bar=("create(roman,0) ...OK" Down Down Down)                               # Create > Bar
section=("create(section,intro) ...OK" Down)                               # Create > Section
voxline=("create(voxline,0) ...OK" Down Down)                              # Create > Vox Line
# Create > Cell > Text: the Cell entry is the last but one (keys skip a disabled entry, Connector
# without a selection, so it is reached from the menu's end).
textcell=("create(moviecell,text) ...OK" Up Up Right Down)
keytable=("create(moviecell,table_key) ...OK" Up Up Right Down Down Down Down)
pointer=("create(moviecell,pointer) ...OK" Up Up Right Down Down Down Down Down Down Down Down Down Down Down)
guitar2d=("create(moviecell,2d_gtr) ...OK" Up Up Right Down Down Down Down Down Down Down Down Down Down Down Down Down)
