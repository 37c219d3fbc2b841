#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Refreshes every translations/*.ts from the code (tr() calls and the ribbon's texts), keeping
# each translation already made; new texts come in unfinished for a translator to fill in.
# Usage: tools/update-translations.sh [BUILD_DIR]   (or: make translations)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
lupdate=$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)

cmake --build "$build" --target tessaly_ribbon_texts >/dev/null
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$build/tessaly_ribbon_texts" >"$tmp/ribbon_texts.cpp"
# No source locations: they would change with every edit and make each update a large diff.
"$lupdate" -silent -locations none -no-obsolete -extensions cpp,h "$root/src" "$tmp/ribbon_texts.cpp" \
  -ts "$root"/translations/*.ts
for ts in "$root"/translations/*.ts; do
  left=$(grep -c 'type="unfinished"' "$ts" || true)
  echo "$(basename "$ts"): $left text(s) to translate"
done
