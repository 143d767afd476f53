#!/bin/bash
# The soak through a real X server: Xvfb with no window manager, on a screen large enough
# for the largest window the soak makes (2000 x 1500, where the program puts it), and the
# driver in it.
#   SoakInX11.sh PROGRAM DRIVER SEED|random DURATION_SECONDS
set -u
PROGRAM=$1 DRIVER=$2 SEED=$3 DURATION=$4

work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
Xvfb -displayfd 3 -screen 0 2240x1680x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "FAIL: Xvfb did not start: $(cat "$work/xvfb.log")"; exit 1; }
DISPLAY=":$(cat "$work/display")" "$DRIVER" "$PROGRAM" "$SEED" "$DURATION"
