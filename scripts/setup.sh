#!/usr/bin/env bash
# Installs the Debian packages that are missing (a second run costs seconds), then configures and
# builds Quirabelle into build/ (or into the folder given as $1, with extra CMake options after it).
# With --install-only it installs and stops.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"

missing=()
for pkg in $(grep -v '^#' scripts/packages.txt); do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$pkg")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "== installing ${#missing[@]} missing packages: ${missing[*]}"
  sudo=""
  [ "$(id -u)" = 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

[ "${1:-}" != --install-only ] || exit 0

build=${1:-build}
shift || true
start=$(date +%s)
cmake -S . -B "$build" -G Ninja "$@" >/dev/null
# One job more than the cores: while a unit waits on the disk or a link runs alone at a target's
# end, another compiles, and on a machine whose other jobs take turns on the same cores the build
# keeps its share. No more jobs than 2 GB each of the memory free (a sanitized unity batch takes
# over one, a link about three).
jobs=$(( $(nproc) + 1 ))
by_memory=$(( $(awk '/^MemAvailable:/ { print $2 }' /proc/meminfo) / (2048 * 1024) ))
[ "$jobs" -le "$by_memory" ] || jobs=$(( by_memory > 0 ? by_memory : 1 ))
cmake --build "$build" -j "$jobs"
echo "== build ($build) took $(( $(date +%s) - start )) s"
