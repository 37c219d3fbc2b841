#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a screen reader sees of the editor: starts it in a private X display and session bus
# with the accessibility bus running, walks its AT-SPI tree and prints every object that takes
# the focus, with its role, name and description, then a summary. Exits 1 if one is unnamed.
# Needs xvfb, dbus, at-spi2-core and python3-pyatspi (run by /usr/bin/python3, which has it).
# Usage: tools/atspi-dump.sh [PATH/TO/tessaly] [DISPLAY_NUMBER]
set -euo pipefail
editor=$(realpath "${1:-build/tessaly}")
display=:${2:-127}
here=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$here"' EXIT
Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
sleep 1
cat >"$here/walk.py" <<'PY'
import sys, time, pyatspi
def find_app():
    for _ in range(60):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name in ("tessaly", "Tessaly"):
                return app
        time.sleep(0.5)
    sys.exit("the editor did not appear on the accessibility bus")
app = find_app()
time.sleep(2)
focusable = unnamed = 0
def walk(node, depth=0):
    global focusable, unnamed
    if node is None or depth > 60:
        return
    states = node.getState()
    if states.contains(pyatspi.STATE_FOCUSABLE) and states.contains(pyatspi.STATE_SHOWING):
        focusable += 1
        name = (node.name or "").strip()
        if not name:
            unnamed += 1
        print("%-14s %-40s %s" % (node.getRoleName(), name or "<NO NAME>", node.description or ""))
    for i in range(node.childCount):
        walk(node.getChildAtIndex(i), depth + 1)
walk(app)
print("%d focusable objects showing, %d without a name" % (focusable, unnamed))
sys.exit(1 if unnamed else 0)
PY
export DISPLAY=$display QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0
export HOME=$here XDG_CONFIG_HOME=$here/config XDG_DATA_HOME=$here/data XDG_CACHE_HOME=$here/cache
dbus-run-session -- bash -c '
  /usr/libexec/at-spi-bus-launcher --launch-immediately &
  sleep 1
  "$0" &
  editor_pid=$!
  status=0
  /usr/bin/python3 "$1" || status=$?
  kill $editor_pid
  exit $status' "$editor" "$here/walk.py"
