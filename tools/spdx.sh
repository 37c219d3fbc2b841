#!/usr/bin/env bash
# Every source, build file and script names its licence in an SPDX line.
# Usage: tools/spdx.sh --check   lists the files without one (exit 1 when there are any)
#        tools/spdx.sh --add     adds the line where it is missing
set -euo pipefail
cd "$(dirname "$0")/.."
tag='SPDX-License-Identifier: GPL-3.0-or-later'
mode=${1:---check}
missing=0
while IFS= read -r -d '' f; do
  head -c 4096 "$f" | grep -q 'SPDX-License-Identifier' && continue
  if [ "$mode" = --check ]; then
    echo "no SPDX line: $f"
    missing=1
    continue
  fi
  case "$f" in
    *.cpp | *.h) sed -i "1i // $tag" "$f" ;;
    *)
      if head -1 "$f" | grep -q '^#!'; then sed -i "1a # $tag" "$f"; else sed -i "1i # $tag" "$f"; fi
      ;;
  esac
done < <(find src tests tools bench fuzz cmake .ci packaging/completions \
  \( -name '*.cpp' -o -name '*.h' -o -name '*.sh' -o -name 'CMakeLists.txt' -o -name '*.cmake' \
  -o -name run -o -name tessaly-cli \) -type f -print0 2>/dev/null
  printf '%s\0' CMakeLists.txt Makefile)
exit $missing
