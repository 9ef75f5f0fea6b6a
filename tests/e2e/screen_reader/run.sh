#!/usr/bin/env bash
# A screen reader takes a test: the real anketa on a private Xvfb, under its own session bus
# (dbus-run-session) with the desktop's accessibility bus and registry, read and driven by an
# AT-SPI client (Debian's pyatspi, run by Debian's own Python).
# Usage: run.sh ANKETA_PROGRAM ANSIVIEW_PROGRAM
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "$1")
viewer=$(realpath "$2")

runtime=$(mktemp -d)
work=$(mktemp -d)
chmod 700 "$runtime"
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$runtime" "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and tells which.
Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp -noreset 5>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start"; exit 1; }

export DISPLAY=":$(head -n1 "$work/display")"
export XDG_RUNTIME_DIR=$runtime
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
dbus-run-session -- /usr/bin/python3 "$here/reader_test.py" "$program" "$viewer" "$work"
