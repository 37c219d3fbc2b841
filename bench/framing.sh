#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times a 20-photo page made by tessaly-cli with smart framing against the same page centred, on
# real photographs (Debian's wallpaper packages) at 24 megapixels, in alternating rounds. Smart
# runs start from an empty focus cache, so every photo is looked at; the cached run is shown too.
#   bench/framing.sh [build dir] [rounds]
set -euo pipefail

build=${1:-build}
rounds=${2:-5}
cli=$(realpath "$build/tessaly-cli")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mapfile -t all < <(find /usr/share/wallpapers /usr/share/backgrounds -type f \
  \( -iname '*.jpg' -o -iname '*.jpeg' \) -size +300k 2>/dev/null | sort)
if [ ${#all[@]} -lt 1 ] || ! command -v convert >/dev/null; then
  echo "framing: needs wallpaper photographs and ImageMagick (make bench installs them)"
  exit 0
fi
mkdir -p "$work/p"
for ((i = 0; i < 20; i++)); do
  convert "${all[$((i % ${#all[@]}))]}" -resize '6000x4000!' -quality 90 "$work/p/photo$(printf %02d $i).jpg"
done

run() { # framing, cache folder -> seconds
  local start end
  start=$(date +%s.%N)
  XDG_CACHE_HOME="$2" "$cli" -q --seed 3 --rows 4 --cols 5 --page 6000x4000 --framing "$1" \
    -o "$work/page.jpg" "$work"/p/*.jpg
  end=$(date +%s.%N)
  echo "$end - $start" | bc
}
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}'; }

: >"$work/centre"; : >"$work/smart"; : >"$work/cached"
for ((r = 0; r < rounds; r++)); do
  run centre "$work/c$r" >>"$work/centre"
  run smart "$work/s$r" >>"$work/smart"
  run smart "$work/s$r" >>"$work/cached"
done
c=$(median <"$work/centre"); s=$(median <"$work/smart"); k=$(median <"$work/cached")
printf 'framing: 20 photos of 24 MP, 6000x4000 page, median of %d rounds\n' "$rounds"
printf '  centred                 %6.2f s\n' "$c"
printf '  smart, cache empty      %6.2f s  (%.2fx, goal <= 1.1x)\n' "$s" "$(echo "$s / $c" | bc -l)"
printf '  smart, cache filled     %6.2f s  (%.2fx)\n' "$k" "$(echo "$k / $c" | bc -l)"
