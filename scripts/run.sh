#!/usr/bin/env bash
# Installs what is missing, builds, and starts Quirabelle.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$top/scripts/setup.sh" build
exec "$top/build/linux/quirabelle" "$@"
