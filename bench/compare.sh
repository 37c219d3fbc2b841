#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times tessaly-cli against libvips and ImageMagick on real photographs (Debian's wallpaper
# packages, 2 to 24 megapixels): the same collage page made by each, in alternating rounds so
# that the machine's other work falls on both alike. Prints medians, their ratios and the goals.
# Phone-like JPEGs (cached) are also timed against a single-process libvips program in C.
# One page is made from the same 20 photographs as phone HEICs (heif-enc, 12 megapixels at most,
# with the 320-pixel thumbnail phones store), against libvips, which reads them through libheif.
#   bench/compare.sh [build dir] [rounds]
set -euo pipefail

build=${1:-build}
here=$(dirname "$(realpath "$0")")
rounds=${2:-7}
cli=$(realpath "$build/tessaly-cli")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Every JPEG photograph of at least 2 megapixels, in name order, spread over the packages.
mapfile -t all < <(find /usr/share/wallpapers /usr/share/backgrounds -type f \
  \( -iname '*.jpg' -o -iname '*.jpeg' \) 2>/dev/null | sort | while read -r f; do
  px=$(vipsheader -f width "$f" 2>/dev/null || echo 0)
  py=$(vipsheader -f height "$f" 2>/dev/null || echo 0)
  [ $((px * py)) -ge 2000000 ] && echo "$f"
done)
if [ ${#all[@]} -lt 20 ]; then
  echo "compare: need 20 wallpaper photographs, found ${#all[@]} (make bench installs them)"
  exit 0
fi
pick() { # n photos spread over the list, repeating when there are fewer
  local n=$1 i
  for ((i = 0; i < n; i++)); do
    if [ ${#all[@]} -ge "$n" ]; then echo "${all[$((i * ${#all[@]} / n))]}"; else echo "${all[$((i % ${#all[@]}))]}"; fi
  done
}
# Copied with plain names, so every tool reads the same files.
mkdir -p "$work/p20" "$work/p100" "$work/h20"
i=0; while read -r f; do cp "$f" "$work/p20/photo$(printf %03d $i).jpg"; i=$((i + 1)); done < <(pick 20)
for f in "$work"/p20/*.jpg; do
  n=$(basename "${f%.jpg}")
  vipsthumbnail "$f" --size "4032x4032>" -o "$work/h20/$n.png" 2>/dev/null
  heif-enc -q 80 -t 320 -p preset=ultrafast "$work/h20/$n.png" -o "$work/h20/$n.heic" >/dev/null 2>&1
  rm "$work/h20/$n.png"
done
i=0; while read -r f; do cp "$f" "$work/p100/photo$(printf %03d $i).jpg"; i=$((i + 1)); done < <(pick 100)
cd "$work"
mp=$(for f in p20/*.jpg; do echo "$(vipsheader -f width "$f") * $(vipsheader -f height "$f")"; done | paste -sd+ | bc)
prog=$(for f in p20/*.jpg; do if LC_ALL=C grep -qaP '\xff\xc2' < <(head -c 65536 "$f"); then echo 1; fi; done | wc -l)
echo "photos: 20 wallpaper JPEGs, $((mp / 1000000)) megapixels in all, $prog progressive; $(nproc) cores; $rounds rounds"

p20=(p20/*.jpg)
p100=(p100/*.jpg)
h20=(h20/*.heic)

# Phone-like photos, made once and cached outside the repository: 6000 x 4000, quality 92,
# 4:2:0, every fourth stored sideways with EXIF orientation 6 as phones store portraits, every
# fifth tagged with an Adobe RGB profile where one is installed.
phone_cache=${TESSALY_BENCH_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tessaly-bench}/phone
adobe=$(find /usr/share/color/icc -iname '*adobe*rgb*.ic[cm]' 2>/dev/null | head -n 1 || true)
if [ ! -f "$phone_cache/done" ]; then
  mkdir -p "$phone_cache"
  for ((i = 0; i < 20; i++)); do
    extra=()
    if ((i % 4 == 3)); then extra+=(-rotate 90 -orient RightTop); fi
    if ((i % 5 == 4)) && [ -n "$adobe" ]; then extra+=(-profile "$adobe"); fi
    convert "${p20[$i]}" -resize 6000x4000^ -gravity center -extent 6000x4000 "${extra[@]}" -quality 92 \
      -sampling-factor 4:2:0 "$phone_cache/phone$(printf %03d $i).jpg"
  done
  touch "$phone_cache/done"
fi
mkdir -p ph20 ph100
for ((i = 0; i < 100; i++)); do
  ln -s "$phone_cache/phone$(printf %03d $((i % 20))).jpg" "ph100/photo$(printf %03d $i).jpg"
  if ((i < 20)); then ln -s "$phone_cache/phone$(printf %03d $i).jpg" "ph20/photo$(printf %03d $i).jpg"; fi
done
ph20=(ph20/*.jpg)
ph100=(ph100/*.jpg)
echo "phone-like: 20 photos 6000x4000 q92 4:2:0, 5 with EXIF orientation 6, ${adobe:+4 with }${adobe:-none with }an Adobe RGB profile"

# The second libvips peer: one process in C (bench/vips_page.c), built here against libvips-dev.
vips_c=
if pkg-config --exists vips 2>/dev/null; then
  cc -O2 -o vips_page "$here/vips_page.c" $(pkg-config --cflags --libs vips) && vips_c=$PWD/vips_page
fi

# The page of the libvips anchor: thumbnails cropped to the cell on two processes (written
# beside the photos), joined with
# the same spacing on a white page. $1: photos dir, $2 cols, $3 cell w, $4 cell h, $5 page w,
# $6 page h, $7 output.
vips_page() {
  local dir=$1 cols=$2 w=$3 h=$4 pw=$5 ph=$6 out=$7
  local list=("$dir"/photo*) n half
  n=${#list[@]}
  half=$((n / 2))
  vipsthumbnail "${list[@]:0:half}" --size "${w}x${h}" --smartcrop centre -o "t_%s.v" &
  vipsthumbnail "${list[@]:half}" --size "${w}x${h}" --smartcrop centre -o "t_%s.v"
  wait
  local thumbs=()
  for p in "${list[@]}"; do thumbs+=("$dir/t_$(basename "${p%.*}").v"); done
  vips arrayjoin "${thumbs[*]}" "$dir/joined.v" --across "$cols" --shim 5
  vips embed "$dir/joined.v" "$out" 5 5 "$pw" "$ph" --extend background --background 255
}

W=714 H=593       # (3600 - 6*5) / 5, (2400 - 5*5) / 4
BW=995 BH=995     # (10000 - 11*5) / 10
declare -A jobs=(
  [t_jpeg]="$cli -q --page 3600x2400 --rows 4 --cols 5 --spacing 5 -o page.jpg ${p20[*]}"
  [v_jpeg]="vips_page p20 5 $W $H 3600 2400 vips.jpg[Q=100]"
  [t_png]="$cli -q --page 3600x2400 --rows 4 --cols 5 --spacing 5 -o page.png ${p20[*]}"
  [v_png]="vips_page p20 5 $W $H 3600 2400 vips.png"
  [t_tiff]="$cli -q --page 3600x2400 --rows 4 --cols 5 --spacing 5 -o page.tif ${p20[*]}"
  [v_tiff]="vips_page p20 5 $W $H 3600 2400 vips.tif"
  [t_gif]="$cli -q --page 3600x2400 --rows 4 --cols 5 --spacing 5 -o page.gif ${p20[*]}"
  [m_gif]="montage ${p20[*]} -resize ${W}x${H}^ -gravity center -extent ${W}x${H} -tile 5x4 -geometry +5+5 -background white im.gif"
  [t_big]="$cli -q --page 10000x10000 --rows 10 --cols 10 --spacing 5 -o big.jpg ${p100[*]}"
  [v_big]="vips_page p100 10 $BW $BH 10000 10000 vbig.jpg[Q=100]"
  [t_heic]="$cli -q --page 3600x2400 --rows 4 --cols 5 --spacing 5 -o heic.jpg ${h20[*]}"
  [v_heic]="vips_page h20 5 $W $H 3600 2400 vheic.jpg[Q=100]"
  [t_phone]="$cli -q --page 3600x2400 --rows 4 --cols 5 --spacing 5 --quality 92 -o phone.jpg ${ph20[*]}"
  [c_phone]="$vips_c cphone.jpg[Q=92] 5 $W $H 3600 2400 5 ${ph20[*]}"
  [t_poster]="$cli -q --page 10000x10000 --rows 10 --cols 10 --spacing 5 --quality 92 -o poster.jpg ${ph100[*]}"
  [c_poster]="$vips_c cposter.jpg[Q=92] 10 $BW $BH 10000 10000 5 ${ph100[*]}"
  [v_poster]="vips_page ph100 10 $BW $BH 10000 10000 vposter.jpg[Q=92]"
)
declare -A secs mem cpu
run() { # wall seconds, peak resident kilobytes and CPU seconds of one job
  local key=$1
  /usr/bin/time -f '%e %M %U %S' -o time.txt bash -c "$(declare -f vips_page); ${jobs[$key]}" >/dev/null 2>&1 || true
  read -r s m u k < <(tail -n 1 time.txt)
  secs[$key]+="$s "
  mem[$key]+="$m "
  cpu[$key]+="$(echo "$u + $k" | bc) "
}
median() { tr ' ' '\n' | grep -v '^$' | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

for ((r = 0; r < rounds; r++)); do
  pairs=("t_jpeg v_jpeg" "t_png v_png" "t_tiff v_tiff" "t_gif m_gif" "t_big v_big" "t_heic v_heic" "t_poster v_poster")
  [ -n "$vips_c" ] && pairs+=("t_phone c_phone" "t_poster c_poster")
  for pair in "${pairs[@]}"; do
    read -r a b <<<"$pair"
    # Alternate which goes first, so neither always meets a warm or a busy machine.
    if ((r % 2)); then run "$b"; run "$a"; else run "$a"; run "$b"; fi
  done
done

med() { echo "${secs[$1]}" | median; }
cpu_med() { echo "${cpu[$1]}" | median; }
peak_mb() { echo "${mem[$1]}" | median | awk '{printf "%.0f", $1 / 1024}'; }
ratio() { echo "$(med "$1") / $(med "$2")" | bc -l; }
verdict() { if [ "$(echo "$1 <= $2" | bc -l)" = 1 ]; then echo "met"; else echo "MISSED"; fi; }
size() { stat -c %s "$1"; }
psnr() { { compare -metric PSNR "$1" "$2" null: 2>&1 || true; } | awk '{print $1}'; }

# The GIFs against the true-colour page of the same tool.
montage "${p20[@]}" -resize "${W}x${H}^" -gravity center -extent "${W}x${H}" -tile 5x4 -geometry +5+5 \
  -background white im.png 2>/dev/null
gif_t=$(psnr page.gif page.png)
gif_m=$(psnr im.gif im.png)

printf '\n%-44s %9s %9s %7s %6s  %-7s %s\n' job tessaly anchor ratio goal verdict "CPU s (ratio)"
row() { # label, tessaly key, anchor key, goal
  local r c
  r=$(ratio "$2" "$3")
  c=$(echo "$(cpu_med "$2") / $(cpu_med "$3")" | bc -l)
  printf '%-44s %8.2fs %8.2fs %7.2f %6s  %-7s %.2f / %.2f (%.2f)\n' "$1" "$(med "$2")" "$(med "$3")" "$r" "<= $4" \
    "$(verdict "$r" "$4")" "$(cpu_med "$2")" "$(cpu_med "$3")" "$c"
}
row "4x5 grid -> 3600x2400 JPEG q100 (vips)" t_jpeg v_jpeg 0.6
row "the same page as PNG (vips)" t_png v_png 0.4
printf '%-44s %8.1fM %8.1fM %7.2f %6s  %s\n' "  PNG file size" "$(echo "$(size page.png) / 1000000" | bc -l)" \
  "$(echo "$(size vips.png) / 1000000" | bc -l)" "$(echo "$(size page.png) / $(size vips.png)" | bc -l)" "<= 1" \
  "$(verdict "$(size page.png)" "$(size vips.png)")"
row "the same page as TIFF (vips)" t_tiff v_tiff 0.7
row "the same page as GIF (ImageMagick)" t_gif m_gif 0.5
printf '%-44s %8.1fdB %7.1fdB %7s %6s  %s\n' "  GIF PSNR against its own true-colour page" "$gif_t" "$gif_m" "" ">= im" \
  "$(verdict "$gif_m" "$gif_t")"
quality=$(QT_QPA_PLATFORM=offscreen "$(dirname "$cli")/bench/tessaly_quality_bench" "${p20[@]}" 2>/dev/null || echo 0)
printf '%-44s %8.1fdB %9s %7s %6s  %s\n' "quality against an ideal render (PSNR)" "$quality" "" "" ">= 43" \
  "$(verdict 43 "$quality")"
row "10x10 grid -> 10000x10000 JPEG (vips)" t_big v_big 0.7
printf '%-44s %8sM %8sM %7s %6s  %s\n' "  peak memory" "$(peak_mb t_big)" "$(peak_mb v_big)" "" "<= 300" \
  "$(verdict "$(peak_mb t_big)" 300)"
row "4x5 grid of 20 HEIC -> 3600x2400 JPEG (vips)" t_heic v_heic 1.0
row "10x10 poster of 100 phone photos, q92 (vips)" t_poster v_poster 0.6
if [ -n "$vips_c" ]; then
  row "phone 4x5 grid -> 3600x2400 q92 (libvips C)" t_phone c_phone 1.0
  row "10x10 phone poster, q92 (libvips C)" t_poster c_poster 1.0
fi
# How many cores the poster keeps busy: CPU seconds over wall seconds (2 cores: at most 2).
printf '%-44s %8.2f  %s\n' "  poster CPU / wall (cores kept busy)" "$(echo "$(cpu_med t_poster) / $(med t_poster)" | bc -l)" \
  "peak $(peak_mb t_poster)M"
echo
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg) (other work on the machine adds noise)"
for k in "${!secs[@]}"; do echo "  $k rounds (s): ${secs[$k]}"; done | sort
