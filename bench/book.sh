#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times a photo book: 200 phone-size photos (4000 x 3000) laid 10 a page (a 5 x 2 grid) into a
# 20-page A4 PDF at 300 dpi by tessaly-cli, against libvips making the same pages (thumbnails
# cropped to the cell on two processes, joined on a white A4 page, JPEG) bound by img2pdf.
# Alternating rounds; prints the medians of wall time, CPU time and peak memory, and the sizes.
#   bench/book.sh [build dir] [rounds] [photo folder]
# The photos are made once from Debian's wallpaper packages into the photo folder (default
# $TMPDIR/tessaly-book-photos, about 500 MB), outside the source tree.
set -euo pipefail

build=${1:-build}
rounds=${2:-3}
photos=${3:-${TMPDIR:-/tmp}/tessaly-book-photos}
cli=$(realpath "$build/tessaly-cli")
for tool in vips vipsthumbnail img2pdf pdfinfo bc; do
  if ! command -v "$tool" >/dev/null; then
    echo "book: $tool is missing (TESSALY_BENCH_TOOLS=1 bash tools/install-deps.sh installs it)"
    exit 0
  fi
done

if [ "$(find "$photos" -name 'phone*.jpg' 2>/dev/null | wc -l)" -lt 200 ]; then
  mapfile -t src < <(find /usr/share/wallpapers /usr/share/backgrounds -type f \
    \( -iname '*.jpg' -o -iname '*.jpeg' \) 2>/dev/null | sort)
  if [ ${#src[@]} -lt 1 ]; then
    echo "book: no wallpaper photographs to make phone photos from (make bench installs them)"
    exit 0
  fi
  mkdir -p "$photos"
  distinct=$((${#src[@]} < 50 ? ${#src[@]} : 50))
  echo "making 200 phone-size photos in $photos from $distinct wallpapers..."
  for ((i = 0; i < 200; i++)); do
    out="$photos/phone$(printf %03d $((i + 1))).jpg"
    [ -s "$out" ] && continue
    if ((i < distinct)); then
      vips thumbnail "${src[$((i * ${#src[@]} / distinct))]}" "$photos/part.jpg[Q=92]" 4000 --height 3000 \
        --crop centre --size both 2>/dev/null
      mv "$photos/part.jpg" "$out"
    else
      # Fewer wallpapers than photos: copies, each a file of its own to read.
      cp "$photos/phone$(printf %03d $((i % distinct + 1))).jpg" "$out"
    fi
  done
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mapfile -t list < <(find "$photos" -name 'phone*.jpg' | sort | head -n 200)
printf '%s\n' "${list[@]}" >photos.txt
mp=$(for f in "${list[@]}"; do echo "$(vipsheader -f width "$f") * $(vipsheader -f height "$f")"; done | paste -sd+ | bc)
echo "photos: ${#list[@]} JPEGs, $((mp / 1000000)) megapixels in all; $(nproc) cores; $rounds rounds"

# A4 at 300 dpi is 2480 x 3508; 5 rows and 2 columns with 5 pixels around and between the cells.
W=1232 H=695 # (2480 - 3*5) / 2, (3508 - 6*5) / 5

vips_book() {
  local p f thumbs
  for ((p = 0; p < 20; p++)); do
    local page=("${list[@]:p*10:10}")
    vipsthumbnail "${page[@]:0:5}" --size "${W}x${H}" --smartcrop centre -o "$work/t_%s.v" &
    vipsthumbnail "${page[@]:5:5}" --size "${W}x${H}" --smartcrop centre -o "$work/t_%s.v"
    wait
    thumbs=()
    for f in "${page[@]}"; do thumbs+=("$work/t_$(basename "${f%.jpg}").v"); done
    vips arrayjoin "${thumbs[*]}" joined.v --across 2 --shim 5
    vips embed joined.v "page$(printf %02d $p).jpg[Q=92]" 5 5 2480 3508 --extend background --background 255
    rm -f t_*.v joined.v
  done
  img2pdf --pagesize A4 page*.jpg -o vips.pdf
  rm -f page*.jpg
}

declare -A jobs=(
  [tessaly]="$cli -q --preset 22 --rows 5 --cols 2 --spacing 5 --per-page 10 -o book.pdf @photos.txt"
  [vips]="vips_book"
)
declare -A secs mem cpu
run() { # wall seconds, peak resident kilobytes and CPU seconds of one job
  local key=$1
  /usr/bin/time -f '%e %M %U %S' -o time.txt bash -c "$(declare -p list W H work); $(declare -f vips_book); ${jobs[$key]}" \
    >/dev/null 2>&1 || echo "book: the $key job failed"
  read -r s m u k < <(tail -n 1 time.txt)
  secs[$key]+="$s "
  mem[$key]+="$m "
  cpu[$key]+="$(echo "$u + $k" | bc) "
}
median() { tr ' ' '\n' | grep -v '^$' | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

for ((r = 0; r < rounds; r++)); do
  # Alternate which goes first, so neither always meets a warm or a busy machine.
  if ((r % 2)); then run vips; run tessaly; else run tessaly; run vips; fi
done

med() { echo "${secs[$1]}" | median; }
printf '\n%-22s %9s %9s %9s %8s %6s\n' "20-page A4 book" "wall s" "CPU s" "peak MB" "PDF MB" pages
for k in tessaly vips; do
  pdf=$([ "$k" = tessaly ] && echo book.pdf || echo vips.pdf)
  printf '%-22s %9.1f %9.1f %9.0f %8.1f %6s\n' "$([ "$k" = tessaly ] && echo tessaly-cli || echo "libvips + img2pdf")" \
    "$(med "$k")" "$(echo "${cpu[$k]}" | median)" "$(echo "${mem[$k]}" | median | awk '{print $1 / 1024}')" \
    "$(echo "$(stat -c %s "$pdf") / 1000000" | bc -l)" "$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')"
done
echo
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg) (other work on the machine adds noise)"
for k in "${!secs[@]}"; do echo "  $k rounds (s): ${secs[$k]}"; done | sort
