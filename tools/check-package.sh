#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Looks at the .deb `make package` built: its control fields, its files and what lintian says.
# With --chroot it also installs the package with apt into a throw-away Debian 12 root made by
# debootstrap (needs root and a reachable Debian mirror or proxy), runs both programs there,
# removes the package again and checks nothing of it is left.
# Usage: tools/check-package.sh [BUILD_DIR] [--chroot]
set -euo pipefail
build=build
chroot_check=0
for a in "$@"; do
  case $a in
  --chroot) chroot_check=1 ;;
  *) build=$a ;;
  esac
done
deb=$(ls -t "$build"/tessaly_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || {
  echo "no tessaly_*.deb in $build: run make package first" >&2
  exit 1
}
echo "== $deb ($(du -h "$deb" | cut -f1))"
dpkg-deb --field "$deb" Package Version Architecture Depends Recommends Installed-Size
echo "== files"
dpkg-deb --contents "$deb" | awk '{print $6}' | grep -v '/$'
echo "== lintian"
if lintian --fail-on error "$deb"; then echo "lintian: no error"; else
  echo "lintian: errors above" >&2
  exit 1
fi
[ "$chroot_check" = 1 ] || exit 0

echo "== install, run and remove in a throw-away Debian 12 root"
[ "$(id -u)" = 0 ] || {
  echo "--chroot needs root" >&2
  exit 1
}
root=$(mktemp -d /tmp/tessaly-chroot.XXXXXX)
cleanup() {
  umount "$root/proc" 2>/dev/null || true
  rm -rf "$root" "$root.log"
}
trap cleanup EXIT
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$root.log" 2>&1 || {
  tail -5 "$root.log"
  echo "debootstrap failed (no mirror reachable?)" >&2
  exit 1
}
mount -t proc proc "$root/proc"
cp "$deb" "$root/tmp/"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }
in_root dpkg-query -W -f '${Package}\n' | sort >"$root/before"
in_root apt-get update -q >/dev/null
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "/tmp/$(basename "$deb")" |
  tail -2
in_root tessaly --version
in_root sh -c 'cd /tmp && QT_QPA_PLATFORM=offscreen tessaly-cli -q --page 40x30 -o /tmp/c.png \
  /usr/share/icons/hicolor/256x256/apps/tessaly.png && ls -l /tmp/c.png'
# The editor starts and keeps running until stopped: exit 124 from timeout means it was alive.
status=0
in_root env QT_QPA_PLATFORM=offscreen timeout 5 tessaly || status=$?
[ "$status" = 124 ] || {
  echo "the editor stopped with $status within 5 s" >&2
  exit 1
}
echo "the editor ran 5 s"
in_root env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q --autoremove tessaly | tail -1
in_root dpkg-query -W -f '${Package}\n' | sort >"$root/after"
left=$(comm -13 "$root/before" "$root/after" | xargs)
[ -z "$left" ] && echo "every package it pulled in went with it" || {
  echo "left installed: $left" >&2
  exit 1
}
[ ! -e "$root/usr/bin/tessaly" ] && [ ! -e "$root/usr/share/tessaly" ] && echo "no file of it left"
