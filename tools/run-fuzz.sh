#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every libFuzzer target of a fuzz build for a number of seconds each, starting from the
# kept corpus in fuzz/corpus/<target>. What it learns stays in the build folder; a crash it
# finds is copied to fuzz/crashes/<target>/ to be kept (and replayed by `make test`).
set -uo pipefail
build=${1:-build-fuzz}
seconds=${2:-5}
root=$(cd "$(dirname "$0")/.." && pwd)
status=0
for exe in "$build"/fuzz/fuzz_*; do
  # Only the programs: the build puts its generated-source folders (fuzz_*_autogen) beside them.
  [ -f "$exe" ] && [ -x "$exe" ] || continue
  name=$(basename "$exe"); name=${name#fuzz_}
  work="$build/fuzz-work/$name"
  artifacts="$build/fuzz-artifacts/$name"
  mkdir -p "$work" "$artifacts"
  dict=()
  [ -f "$root/fuzz/$name.dict" ] && dict=(-dict="$root/fuzz/$name.dict")
  echo "== $name: $seconds s"
  QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
    "$exe" "$work" "$root/fuzz/corpus/$name" "${dict[@]}" -max_total_time="$seconds" -max_len=8192 \
    -rss_limit_mb=2048 -timeout=20 -print_final_stats=1 -artifact_prefix="$artifacts/" 2>&1 |
    grep -E '^(stat::number_of_executed_units|==[0-9]+==ERROR|SUMMARY|artifact_prefix|Test unit written)' || true
  for found in "$artifacts"/crash-* "$artifacts"/timeout-* "$artifacts"/oom-*; do
    [ -f "$found" ] || continue
    mkdir -p "$root/fuzz/crashes/$name"
    cp "$found" "$root/fuzz/crashes/$name/"
    echo "kept $found in fuzz/crashes/$name/"
    status=1
  done
done
exit $status
