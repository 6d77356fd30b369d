#!/usr/bin/env bash
# The display profile an X session publishes, as the colour correction reads it: under a virtual X
# server, ICC profiles are put on the root window as a colour manager does ("_ICC_PROFILE" for
# the first display, "_ICC_PROFILE_1" for the second, 8-bit CARDINAL bytes), and the program's
# profile source must read each one whole, tell the displays apart, and refuse what is no profile.
# The expected descriptions are read from the profile files by Python, not by our reader.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
probe=$(readlink -f "$1")
setter=$(readlink -f "$2")
fail() { echo "Failure: $*"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
own=$(readlink -f "$(dirname "$0")/../../resources/qv_display_srgb.icc")

# Two profiles made from the program's own by a new description of the same length.
make_profile() {
  python3 - "$own" "$1" "$2" <<'PY'
import struct, sys
data = bytearray(open(sys.argv[1], 'rb').read())
new = sys.argv[3].encode('ascii')
count = struct.unpack('>I', data[128:132])[0]
for i in range(count):
    sig, off, size = struct.unpack('>4sII', data[132 + 12 * i:144 + 12 * i])
    if sig == b'desc':
        old_len = struct.unpack('>I', data[off + 8:off + 12])[0]
        assert len(new) + 1 == old_len, (len(new), old_len)
        data[off + 12:off + 12 + len(new)] = new
open(sys.argv[2], 'wb').write(bytes(data))
PY
}
description_of() {
  python3 - "$1" <<'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read()
count = struct.unpack('>I', data[128:132])[0]
for i in range(count):
    sig, off, size = struct.unpack('>4sII', data[132 + 12 * i:144 + 12 * i])
    if sig == b'desc':
        n = struct.unpack('>I', data[off + 8:off + 12])[0]
        print(data[off + 12:off + 12 + n - 1].decode('ascii'))
PY
}
bytes_of() { python3 -c 'import sys; print(",".join(str(b) for b in open(sys.argv[1], "rb").read()))' "$1"; }
put() { "$setter" "$@"; }

[ "$("$probe" 0)" = none ] || fail "a session without a profile gave: $("$probe" 0)"

make_profile "$work/first.icc" "Classroom screen sRGB 2"
make_profile "$work/second.icc" "Second display sRGB B12"
put _ICC_PROFILE "$work/first.icc"
# xprop, the X session's own reader, shows the property holding the file's first bytes.
held=$(xprop -root _ICC_PROFILE | sed -E 's/^_ICC_PROFILE\(CARDINAL\) = //; s/ //g; s/,\.\.\.$//')
[ -n "$held" ] && [ "${held:0:40}" = "$(bytes_of "$work/first.icc" | cut -c1-40)" ] ||
  fail "xprop shows \"${held:0:80}\", not the profile that was set"

size=$(stat -c %s "$work/first.icc")
expected=$(printf "the X root window's _ICC_PROFILE\t%s\t%s" "$size" "$(description_of "$work/first.icc")")
[ "$("$probe" 0)" = "$expected" ] || fail "display 0 read \"$("$probe" 0)\", not \"$expected\""
[ "$("$probe" 1)" = none ] || fail "display 1 took the first display's profile: $("$probe" 1)"

put _ICC_PROFILE_1 "$work/second.icc"
expected=$(printf "the X root window's _ICC_PROFILE_1\t%s\t%s" "$size" "$(description_of "$work/second.icc")")
[ "$("$probe" 1)" = "$expected" ] || fail "display 1 read \"$("$probe" 1)\", not \"$expected\""

# Bytes that are no profile are read and refused by the profile reader, with its reason; a property
# of 32-bit numbers is no profile at all.
printf "\001\002\003\004\005\006\007\010" >"$work/stray"
put _ICC_PROFILE "$work/stray"
case "$("$probe" 0)" in
  *$'\t'8$'\t'unreadable:*) ;;
  *) fail "eight stray bytes were not refused as a profile: $("$probe" 0)" ;;
esac
put _ICC_PROFILE_1 -32 1 2 3
[ "$("$probe" 1)" = none ] || fail "a property of 32-bit numbers was read as a profile: $("$probe" 1)"
echo "the X session's display profiles were read whole, display by display, and stray bytes refused"
