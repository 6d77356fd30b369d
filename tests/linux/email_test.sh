#!/usr/bin/env bash
# File > "Send as E-mail..." from the real main menu under Xvfb on the start-up lesson: a scripted
# run opens no mail program but logs the mailto: URL it would open. Its body, percent-decoded with
# CRLF read as LF, is the slide's plain text: the slide's name, an empty line, "By: " and the
# author, "Publisher: " and the publisher, "♩=" and the tempo, an empty line, the new lesson's
# section and its four default lyric rows ("Lyric line" each), and no newline at the end. The
# start also finds the rhyme word list: no "Couldn't load dict.txt" in the log.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"

answers=()
start
menu Down Down Down Down Down Down Down Down Down Down Return  # File > Send as E-mail...
await "file(email,0) ...OK"
await_start "open url mailto:"
quit_by_close_box
grep -qF "Couldn't load dict.txt" "$log" && fail "the rhyme word list was not found at start"
url=$(grep -m1 '^open url mailto:' "$log" | cut -c10-)
/usr/bin/python3 - "$url" <<'PY' || fail "the mailed body is not the slide's plain text: $url"
import re, sys, urllib.parse
url = sys.argv[1]
query = urllib.parse.urlsplit(url).query
fields = dict(kv.split("=", 1) for kv in query.split("&"))
subject = urllib.parse.unquote(fields["subject"])
body = urllib.parse.unquote(fields["body"]).replace("\r\n", "\n")
lines = body.split("\n")
assert subject.startswith("Song: "), subject
name = subject[len("Song: "):]
assert lines[0] == name, (lines[0], name)
assert lines[1] == "", lines
assert lines[2].startswith("By: "), lines
assert lines[3].startswith("Publisher: "), lines
assert re.fullmatch("\u2669=[0-9]+", lines[4]), lines
assert lines[5] == "", lines
# A new lesson's section has four lyric rows, each with the default lyric.
assert lines[-4:] == ["Lyric line"] * 4, lines
assert lines.count("Lyric line") == 4, lines
assert not body.endswith("\n"), body
print("mailed body:", lines)
PY
echo "File > Send as E-mail... mailed the slide's plain text"
