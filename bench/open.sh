#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a user waits for when a project of large photos opens: the editor's window, its page
# (layout and empty cells) and every photo drawn, against tessaly-cli drawing the same page at
# screen size. Projects of 40 and 100 photos of 24 megapixels (6000 x 4000, made once from the
# wallpaper photographs with ImageMagick and cached outside the repository), in alternating
# rounds; prints medians, CPU seconds and peak memory, and the machine's load.
#   bench/open.sh [build dir] [rounds]
set -euo pipefail

build=$(realpath "${1:-build}")
rounds=${2:-5}
cache=${TESSALY_BENCH_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tessaly-bench}/open24
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mapfile -t walls < <(find /usr/share/wallpapers /usr/share/backgrounds -type f \
  \( -iname '*.jpg' -o -iname '*.jpeg' \) 2>/dev/null | sort | head -9)
if [ ${#walls[@]} -eq 0 ] || ! command -v convert >/dev/null || ! command -v xvfb-run >/dev/null; then
  echo "open: needs wallpaper photographs, ImageMagick and xvfb-run"
  exit 0
fi
if [ ! -f "$cache/done" ]; then
  mkdir -p "$cache"
  i=0
  for f in "${walls[@]}"; do
    convert "$f" -resize 6000x4000^ -gravity center -extent 6000x4000 -quality 92 \
      -sampling-factor 4:2:0 "$cache/source$i.jpg"
    i=$((i + 1))
  done
  touch "$cache/done"
fi
sources=("$cache"/source*.jpg)
for n in 40 100; do
  mkdir -p "$work/p$n"
  for ((i = 0; i < n; i++)); do
    ln -s "${sources[$((i % ${#sources[@]}))]}" "$work/p$n/photo$(printf %03d $i).jpg"
  done
done

# A home of its own: no recovery copies, no library folder full of photos, no thumbnail cache.
export HOME=$work/home XDG_CACHE_HOME=$work/home/.cache XDG_CONFIG_HOME=$work/home/.config
mkdir -p "$HOME"
cols() { [ "$1" = 40 ] && echo 8 || echo 10; }
for n in 40 100; do
  c=$(cols $n)
  "$build/tessaly-cli" --rows $((n / c)) --cols "$c" --page 1280x800 --save-project "$work/p$n.tsp" \
    -o "$work/warm.jpg" "$work/p$n"/*.jpg >/dev/null 2>&1
done

median() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
echo "open: $(nproc) cores, load before: $(cut -d' ' -f1-3 /proc/loadavg); $rounds rounds"
for n in 40 100; do
  c=$(cols $n)
  : >"$work/cli" >"$work/page" >"$work/photos" >"$work/cpu" >"$work/clicpu" >"$work/mem"
  for ((r = 0; r < rounds; r++)); do
    /usr/bin/time -f "%e %U %S %M" -o "$work/t" "$build/tessaly-cli" --rows $((n / c)) --cols "$c" \
      --page 1280x800 -o "$work/cli.jpg" "$work/p$n"/*.jpg >/dev/null 2>&1
    read -r wall user sys _ <"$work/t"
    echo "$wall" >>"$work/cli"
    echo "$user + $sys" | bc >>"$work/clicpu"
    line=$(TESSALY_OPEN_TIMINGS=quit timeout 300 xvfb-run -a -s "-screen 0 1600x1000x24" \
      /usr/bin/time -f "time %e %U %S %M" "$build/tessaly" "$work/p$n.tsp" 2>&1 | grep -E "open-timings|^time" | tr '\n' ' ')
    # open-timings: window=W laid=L page=P photos=A (ms from start) time wall user sys KB
    w=$(sed -n 's/.*window=\([0-9]*\).*/\1/p' <<<"$line")
    p=$(sed -n 's/.*page=\([0-9]*\).*/\1/p' <<<"$line")
    a=$(sed -n 's/.*photos=\([0-9]*\).*/\1/p' <<<"$line")
    read -r _ _ u s m < <(grep -o 'time .*' <<<"$line")
    echo "($p - $w) / 1000" | bc -l >>"$work/page"
    echo "($a - $w) / 1000" | bc -l >>"$work/photos"
    echo "$u + $s" | bc >>"$work/cpu"
    echo "$m" >>"$work/mem"
  done
  cli=$(median <"$work/cli")
  printf '%3d photos: page %.2f s after the window (goal 0.5), all photos %.2f s after it against %.2f s for tessaly-cli (%.2fx, goal 1.3x); CPU %.2f s vs %.2f s; editor peak %d MB\n' \
    "$n" "$(median <"$work/page")" "$(median <"$work/photos")" "$cli" \
    "$(echo "$(median <"$work/photos") / $cli" | bc -l)" "$(median <"$work/cpu")" "$(median <"$work/clicpu")" \
    "$(($(median <"$work/mem") / 1024))"
done
echo "open: load after: $(cut -d' ' -f1-3 /proc/loadavg)"
