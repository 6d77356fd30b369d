#!/usr/bin/env bash
# Makes the Debian package of Quirabelle, quirabelle_<version>_<arch>.deb, from the install of a
# build as it stands (nothing is compiled here: scripts/setup.sh builds), into OUT, and prints its
# path. Usage: scripts/package.sh [BUILD [OUT]]; BUILD is build/ unless given, OUT is BUILD.
#
# Its Depends are what dpkg-shlibdeps finds the program and its two modules linked to, and, by
# hand, the package of every library the program opens by name while it runs (the build lists
# them: packaging/opened-libraries.txt), which the loader's list does not show. The sound bank and
# the faces of the interface are recommended: the program runs without them.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
out=${2:-$build}
mkdir -p "$out"
out=$(cd "$out" && pwd)
[ -f "$build/packaging/package.env" ] || { echo "package.sh: $build is no configured build" >&2; exit 1; }
. "$build/packaging/package.env"
arch=$(dpkg --print-architecture)
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null)
maintainer="The Quirabelle maintainers <maintainers@quirabelle.org>"
recommends="timgm6mb-soundfont | fluid-soundfont-gm, fonts-dejavu-core"

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
root=$stage/root
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
# Stripped as Debian's helpers strip, of the compiler's notes too.
strip --remove-section=.comment --remove-section=.note "$root/usr/bin/quirabelle"
strip --remove-section=.comment --remove-section=.note --strip-unneeded "$root/usr/$module_dir"/*.so
# The lintian tags this package keeps, each with its reason there.
install -D -m 644 "$top/packaging/lintian-overrides" "$root/usr/share/lintian/overrides/quirabelle"

# Debian keeps manual pages and changelogs compressed, without time stamps (-n), so that the
# same install makes the same package.
gzip -9n "$root/usr/share/man/man1/quirabelle.1"
changelog_date=$(date -u -R -d "$release_date")
printf 'quirabelle (%s) unstable; urgency=medium\n\n  * Release %s.\n\n -- %s  %s\n' \
  "$version" "$version" "$maintainer" "$changelog_date" | gzip -9n >"$root/usr/share/doc/quirabelle/changelog.gz"
# The tree's files as a package carries them: the program runs, everything else is read.
chmod 755 "$root"
find "$root" -type d -exec chmod 755 {} +
find "$root" -type f -exec chmod 644 {} +
chmod 755 "$root/usr/bin/quirabelle"

# ---- Dependencies ----
# dpkg-shlibdeps reads the source package's control file: a minimal one names the package.
mkdir -p "$stage/src/debian"
printf 'Source: quirabelle\n\nPackage: quirabelle\nArchitecture: any\n' >"$stage/src/debian/control"
mapfile -t elves < <(cd "$root" && find usr/bin usr/lib -type f | sort)
linked=$(cd "$stage/src" && dpkg-shlibdeps -O "${elves[@]/#/-e$root/}" 2>"$stage/shlibdeps.err" |
  sed -n 's/^shlibs:Depends=//p') || { cat "$stage/shlibdeps.err" >&2; exit 1; }
# The package of each library opened by name, as the build found it.
opened=()
for soname in $(cat "$build/packaging/opened-libraries.txt"); do
  pkg=$( (dpkg-query -S "/usr/lib/$multiarch/$soname" "/lib/$multiarch/$soname" 2>/dev/null || true) | head -n 1 | cut -d: -f1)
  [ -n "$pkg" ] || { echo "package.sh: no installed package holds $soname" >&2; exit 1; }
  grep -qE "(^|, )$pkg( |,|$)" <<<"$linked" || opened+=("$pkg")
done
depends="$linked"
[ ${#opened[@]} -eq 0 ] || depends+=", $(printf '%s\n' "${opened[@]}" | sort -u | paste -sd, | sed 's/,/, /g')"

# ---- Control files ----
mkdir -p "$root/DEBIAN"
(cd "$root" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$root/DEBIAN/md5sums"
chmod 644 "$root/DEBIAN/md5sums"
cat >"$root/DEBIAN/control" <<EOF
Package: quirabelle
Version: $version
Architecture: $arch
Maintainer: $maintainer
Installed-Size: $(du -sk --exclude=DEBIAN "$root" | cut -f1)
Depends: $depends
Recommends: $recommends
Section: education
Priority: optional
Homepage: $homepage
$(cat "$build/packaging/control-description.txt")
EOF
chmod 644 "$root/DEBIAN/control"

deb="$out/quirabelle_${version}_${arch}.deb"
dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" >/dev/null
echo "$deb"
