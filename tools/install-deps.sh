#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that building, testing, benchmarking and running Tessaly need.
# Calls apt-get only for what is missing, so a machine that has everything pays nothing.
set -euo pipefail

packages=(
  g++ cmake ninja-build make
  qt6-base-dev qt6-base-dev-tools qt6-image-formats-plugins qt6-qpa-plugins
  libgif-dev
  libjpeg62-turbo-dev # scaled and DC-only JPEG decoding for the photo library's thumbnails
  liblcms2-dev # converts photos with an embedded ICC profile to sRGB
  zlib1g-dev # deflates PNG pages on every core
  libtiff-dev # writes TIFF pages in bands
  libdeflate-dev # deflates the TIFF strips, on every core
  fonts-liberation fontconfig
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-svg-dev # SVG photos, drawn at the size shown; packaging/tessaly.svg, the window icon
  libheif-dev libjxl-dev libraw-dev # HEIC and AVIF, JPEG XL, camera RAW and DNG
  libdlib-dev # finds faces so that crops keep them (the detector is compiled in: no model file)
  libheif-examples libavif-bin libjxl-tools webp # the tests make their photos of these kinds
  xvfb xauth xdotool # one drag and drop runs in a real X display, driven by a real pointer
  poppler-utils # the print and PDF tests rasterise PDFs and read their text back
  # The wallpaper test sets GNOME's real keys in a private session bus.
  dbus gsettings-desktop-schemas dconf-service dconf-gsettings-backend libglib2.0-bin
  qt6-l10n-tools qt6-translations-l10n # lrelease builds translations/*.ts; Qt's own dialogs in German
  appstream desktop-file-utils groff-base file # the metainfo, desktop file, manuals and icons are checked
  qt6-wayland weston # the editor runs natively on Wayland; one test runs it in a headless Weston
)
# make package and tools/check-package.sh: dependencies computed, the package inspected.
if [ "${TESSALY_PACKAGE_TOOLS:-0}" = 1 ]; then
  packages+=(dpkg-dev lintian debootstrap)
fi
# The comparison scripts in bench/ time the same work with these tools; the thumbnail benchmark
# runs over the real photographs of Debian's wallpaper packages.
if [ "${TESSALY_BENCH_TOOLS:-0}" = 1 ]; then
  packages+=(libvips-tools libvips-dev imagemagick bc img2pdf time)
  packages+=(plasma-workspace-wallpapers mate-backgrounds lomiri-wallpapers)
  packages+=(libopencv-objdetect-dev opencv-data) # bench/face_detectors.cpp compares OpenCV's detectors
fi
# The fuzz targets are libFuzzer programs, built with clang (make fuzz-smoke, make fuzz).
if [ "${TESSALY_FUZZ_TOOLS:-0}" = 1 ]; then
  packages+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg -s "$p" >/dev/null 2>&1 || ! dpkg -s "$p" 2>/dev/null | grep -q '^Status: install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}" >&2
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
