#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times a 20-photo page made by tessaly-cli with smart framing against the same page centred, on
# real photographs (Debian's wallpaper packages) at 24 megapixels, in alternating rounds. Smart
# runs start from an empty focus cache, so every photo is looked at; the cached run is shown too.
# Wall and CPU time (user and system) are both shown: on a busy machine the CPU tells more.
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

run() { # framing, cache folder -> "wall CPU" seconds (CPU: user and system)
  XDG_CACHE_HOME="$2" /usr/bin/time -f '%e %U %S' -o "$work/time" "$cli" -q --seed 3 --rows 4 --cols 5 \
    --page 6000x4000 --framing "$1" -o "$work/page.jpg" "$work"/p/*.jpg
  awk '{printf "%s %.2f\n", $1, $2 + $3}' "$work/time"
}
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}'; }

: >"$work/centre"; : >"$work/smart"; : >"$work/cached"
load=$(cut -d' ' -f1 /proc/loadavg)
for ((r = 0; r < rounds; r++)); do
  run centre "$work/c$r" >>"$work/centre"
  run smart "$work/s$r" >>"$work/smart"
  run smart "$work/s$r" >>"$work/cached"
done
wall() { cut -d' ' -f1 <"$work/$1" | median; }
cpu() { cut -d' ' -f2 <"$work/$1" | median; }
c=$(wall centre); s=$(wall smart); k=$(wall cached)
printf 'framing: 20 photos of 24 MP, 6000x4000 page, median of %d rounds, load %s before, %s after\n' \
  "$rounds" "$load" "$(cut -d' ' -f1 /proc/loadavg)"
printf '                          wall            CPU\n'
printf '  centred                 %6.2f s        %6.2f s\n' "$c" "$(cpu centre)"
printf '  smart, cache empty      %6.2f s (%.2fx) %6.2f s (%.2fx)   goal <= 1.1x\n' "$s" "$(echo "$s / $c" | bc -l)" \
  "$(cpu smart)" "$(echo "$(cpu smart) / $(cpu centre)" | bc -l)"
printf '  smart, cache filled     %6.2f s (%.2fx) %6.2f s (%.2fx)\n' "$k" "$(echo "$k / $c" | bc -l)" \
  "$(cpu cached)" "$(echo "$(cpu cached) / $(cpu centre)" | bc -l)"
