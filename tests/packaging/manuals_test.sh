#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every manual page under docs/man and every completion under packaging/completions names the
# same long options as its program's --help, both ways; the pages have the sections a reader
# looks for and format without warnings; --version answers without a display.
# Usage: manuals_test.sh BUILD_DIR SOURCE_DIR
set -u
build=$1
src=$2
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

# Long options a text names: "--name" (troff writes the hyphens as \-).
long_options() { sed 's/\\-/-/g; s/\\f[BIRP]//g' | grep -oE -- '--[a-z][a-z0-9-]*' | sort -u; }

# Compares two option lists; $3 and $4 name them in the message.
same_options() {
  local only_first only_second
  only_first=$(comm -23 <(printf '%s\n' "$1") <(printf '%s\n' "$2") | xargs)
  only_second=$(comm -13 <(printf '%s\n' "$1") <(printf '%s\n' "$2") | xargs)
  [ -z "$only_first" ] || fail "$3 names options $4 does not: $only_first"
  [ -z "$only_second" ] || fail "$4 names options $3 does not: $only_second"
}

help_of() {
  local exe=$build/$1
  [ -x "$exe" ] || { fail "no program $exe"; return 1; }
  "$exe" --help </dev/null || { fail "$1 --help exits with $?"; return 1; }
}

version=$(sed -n 's/^project(Tessaly VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")
checked=0
for page in "$src"/docs/man/*.1; do
  [ -e "$page" ] || continue
  prog=$(basename "$page" .1)
  help=$(help_of "$prog") || continue
  same_options "$(printf '%s\n' "$help" | long_options)" "$(long_options <"$page")" \
    "$prog --help" "docs/man/$prog.1"
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS 'EXIT STATUS' EXAMPLES FILES; do
    grep -qE "^\.SH \"?$section\"? *\$" "$page" || fail "docs/man/$prog.1 has no section $section"
  done
  warnings=$(groff -man -ww -z -Tutf8 "$page" 2>&1)
  [ -z "$warnings" ] || fail "docs/man/$prog.1 formats with warnings: $warnings"
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$build/$prog" --version </dev/null 2>&1)
  [[ "$out" == *"$version"* ]] || fail "$prog --version without a display says \"$out\", not $version"
  checked=$((checked + 1))
done

for completion in "$src"/packaging/completions/*; do
  [ -e "$completion" ] || continue
  prog=$(basename "$completion")
  bash -n "$completion" || fail "packaging/completions/$prog is not valid bash"
  help=$(help_of "$prog") || continue
  same_options "$(printf '%s\n' "$help" | long_options)" "$(long_options <"$completion")" \
    "$prog --help" "packaging/completions/$prog"
  checked=$((checked + 1))
done

[ "$checked" -gt 0 ] || fail "no manual page found under $src/docs/man"
[ "$failed" = 0 ] && echo "checked $checked manual page(s) and completion(s)"
exit "$failed"
