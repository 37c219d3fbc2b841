#!/usr/bin/env bash
# Times the same collage export with tessaly-cli, libvips and ImageMagick: twenty 4000 x 3000
# JPEGs centre-cropped into a 4 x 5 grid (spacing 5) on a 3600 x 2400 page, written as JPEG.
# Prints each tool's best of three runs and tessaly-cli's time as a ratio to the others.
set -euo pipefail

build=${1:-build}
cli=$(realpath "$build/tessaly-cli")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

for i in 0 1 2 3; do
  convert -size 800x600 plasma:fractal -seed $i -resize 4000x3000! -quality 92 "src$i.jpg" 2>/dev/null
done
photos=()
for i in $(seq 0 19); do
  cp "src$((i % 4)).jpg" "photo$i.jpg"
  photos+=("photo$i.jpg")
done

W=714 H=593 # (3600 - 6*5) / 5, (2400 - 5*5) / 4

best_of_three() {
  local best=""
  for _ in 1 2 3; do
    local t0 t1 t
    t0=$(date +%s.%N)
    "$@" >/dev/null 2>&1
    t1=$(date +%s.%N)
    t=$(echo "$t1 - $t0" | bc)
    if [ -z "$best" ] || [ "$(echo "$t < $best" | bc)" = 1 ]; then best=$t; fi
  done
  echo "$best"
}

tessaly_run() { "$cli" -q --page 3600x2400 --rows 4 --cols 5 --spacing 5 -o tessaly.jpg "${photos[@]}"; }

vips_run() {
  # One vipsthumbnail process for all twenty photos (shrink-on-load, centre crop).
  vipsthumbnail "${photos[@]}" --size ${W}x${H} --smartcrop centre -o "t_%s.v"
  local thumbs=()
  for p in "${photos[@]}"; do thumbs+=("t_${p%.jpg}.v"); done
  vips arrayjoin "${thumbs[*]}" joined.v --across 5 --shim 5
  vips embed joined.v vips.jpg[Q=100] 5 5 3600 2400 --extend background --background 255
}

montage_run() {
  montage "${photos[@]}" -resize "${W}x${H}^" -gravity center -extent "${W}x${H}" \
    -tile 5x4 -geometry +5+5 -background white -quality 100 montage.jpg
}

t_tessaly=$(best_of_three tessaly_run)
t_vips=$(best_of_three vips_run)
t_montage=$(best_of_three montage_run)

printf 'tessaly-cli  %6.2f s\n' "$t_tessaly"
printf 'vips         %6.2f s   tessaly-cli / vips    = %.2f\n' "$t_vips" "$(echo "$t_tessaly / $t_vips" | bc -l)"
printf 'montage      %6.2f s   tessaly-cli / montage = %.2f\n' "$t_montage" "$(echo "$t_tessaly / $t_montage" | bc -l)"
