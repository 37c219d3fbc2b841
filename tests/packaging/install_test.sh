#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# cmake --install puts everything a desktop needs under any prefix, and the installed editor
# finds its data there.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR
set -u
build=$1
src=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
prefix=$prefix/some/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null || {
  echo "FAIL: cmake --install"
  exit 1
}
failed=0
expected=(bin/tessaly bin/tessaly-cli share/tessaly/Skins/pattern/34.png share/tessaly/Skins/clearPhoto.bmp
  share/applications/tessaly.desktop share/metainfo/io.github.tessaly.tessaly.metainfo.xml
  share/mime/packages/tessaly.xml share/icons/hicolor/scalable/apps/tessaly.svg
  share/doc/tessaly/README.md share/doc/tessaly/copyright share/doc/tessaly/changelog.gz)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/tessaly.png")
done
for page in "$src"/docs/man/*.1; do
  [ -e "$page" ] && expected+=("share/man/man1/$(basename "$page").gz")
done
for completion in "$src"/packaging/completions/*; do
  [ -e "$completion" ] && expected+=("share/bash-completion/completions/$(basename "$completion")")
done
for f in "${expected[@]}"; do
  [ -s "$prefix/$f" ] || {
    echo "FAIL: $f is not installed"
    failed=1
  }
done
for size in 16 256; do
  kind=$(file -b "$prefix/share/icons/hicolor/${size}x${size}/apps/tessaly.png")
  [[ "$kind" == "PNG image data, $size x $size,"* ]] || {
    echo "FAIL: the ${size} px icon is \"$kind\""
    failed=1
  }
done
"$prefix/bin/tessaly" --version >/dev/null || {
  echo "FAIL: the installed tessaly does not run"
  failed=1
}
[ "$failed" = 0 ] && echo "installed $(find "$prefix" -type f | wc -l) files under $prefix"
exit "$failed"
