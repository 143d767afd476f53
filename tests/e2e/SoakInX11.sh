#!/bin/bash
# The soak through a real X server: Xvfb with no window manager, on a screen large enough
# for the largest window the soak makes (2000 x 1500, where the program puts it), and the
# driver in it.
#   SoakInX11.sh PROGRAM DRIVER SEED|random DURATION_SECONDS
set -u
PROGRAM=$1 DRIVER=$2 SEED=$3 DURATION=$4

. "$(dirname "$0")/ending.sh"
start_xvfb xvfb "$work/display" -screen 0 2240x1680x24
DISPLAY=":$(cat "$work/display")" "$DRIVER" "$PROGRAM" "$SEED" "$DURATION"
