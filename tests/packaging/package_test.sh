#!/usr/bin/env bash
# The Debian package as a user installs it, made from a build as it stands (scripts/package.sh):
# lintian finds no error in it, and no warning that packaging/README.md's list of kept ones does not name;
# its desktop entry and AppStream metadata pass their validators without a remark; the desktop's
# type database, given its lesson type, knows a lesson's index file by it, and neither another XML
# file that opens with <project> nor the lesson's folder; and, unpacked with dpkg-deb -x, its
# program opens a lesson as its desktop entry starts it (tests/linux/installed_program_test.sh).
# Usage: package_test.sh [BUILD]; BUILD is build/ unless given.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "Failure: $1"
  exit 1
}

deb=$("$top/scripts/package.sh" "$build" "$work")
echo "== $(basename "$deb"): $(du -k "$deb" | cut -f1) kB"

# Lintian: no error, and each warning kept is one packaging/README.md lists with its reason.
lintian --fail-on error "$deb" >"$work/lintian.txt" 2>&1 || { cat "$work/lintian.txt"; fail "lintian found errors"; }
for tag in $(awk '$1 == "W:" { print $3 }' "$work/lintian.txt" | sort -u); do
  grep -qF -- "- \`$tag\`" "$top/packaging/README.md" || { cat "$work/lintian.txt"; fail "lintian's warning $tag is not among packaging/README.md's kept ones"; }
done

root="$work/root"
dpkg-deb -x "$deb" "$root"
entry=$(ls "$root"/usr/share/applications/*.desktop)
remarks=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate refused the entry: $remarks"
[ -z "$remarks" ] || fail "desktop-file-validate remarked on the entry: $remarks"
appstreamcli validate --no-net --no-color "$root"/usr/share/metainfo/*.metainfo.xml >"$work/appstream.txt" 2>&1 ||
  { cat "$work/appstream.txt"; fail "appstreamcli refused the metadata"; }
if grep -E '^[EWI]: ' "$work/appstream.txt"; then fail "appstreamcli remarked on the metadata"; fi

# The lesson type, as the desktop's file managers will know it (GIO over shared-mime-info's database).
mime_type=$(sed -n 's/^MimeType=\([^;]*\);.*/\1/p' "$entry")
mkdir -p "$work/data/mime/packages" "$work/files"
cp "$root"/usr/share/mime/packages/*.xml "$work/data/mime/packages/"
update-mime-database "$work/data/mime" >"$work/mime.txt" 2>&1 || { cat "$work/mime.txt"; fail "the lesson type does not read"; }
cp -r "$top/tests/linux/data/Play.lesson" "$work/files/Song.lesson"
printf '<?xml version="1.0"?>\n<project name="build" default="all">\n</project>\n' >"$work/files/build.xml"
type_of() { XDG_DATA_HOME="$work/data" XDG_DATA_DIRS=/usr/share gio info -a standard::content-type "$1" |
  sed -n 's/^ *standard::content-type: //p'; }
[ "$(type_of "$work/files/Song.lesson/index.xml")" = "$mime_type" ] ||
  fail "a lesson's index file is $(type_of "$work/files/Song.lesson/index.xml"), not $mime_type"
[ "$(type_of "$work/files/build.xml")" = application/xml ] || fail "another <project> file is $(type_of "$work/files/build.xml")"
[ "$(type_of "$work/files/Song.lesson")" = inode/directory ] || fail "the lesson's folder is $(type_of "$work/files/Song.lesson")"

"$top/tests/linux/installed_program_test.sh" "$root" "$build/tests/linux/qv_wm_close" "$build/linux/quirabelle" \
  "$top/tests/linux/data/Play.lesson"
