#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command as a client of a private headless Weston: its own runtime folder and socket,
# no display needed, the compositor stopped afterwards.
# Usage: in_weston.sh COMMAND [ARGS...]
set -u
runtime=$(mktemp -d /tmp/tessaly-weston.XXXXXX)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
socket=tessaly-test
weston --backend=headless-backend.so --socket="$socket" --idle-time=0 --no-config \
  --shell=desktop-shell.so >"$runtime/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do
  [ -S "$runtime/$socket" ] && break
  sleep 0.1
done
if [ ! -S "$runtime/$socket" ]; then
  echo "weston did not start:" >&2
  cat "$runtime/weston.log" >&2
  kill "$weston_pid" 2>/dev/null
  rm -rf "$runtime"
  exit 77
fi
WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland "$@"
status=$?
kill "$weston_pid" 2>/dev/null
wait "$weston_pid" 2>/dev/null
rm -rf "$runtime"
exit "$status"
