#!/bin/sh
# Runs a test program on a real X server with no window manager.
#   InX11.sh [--dark] COMMAND [ARGUMENTS...]
# --dark: a KDE session with the Breeze Dark colours, which Qt's own KDE theme reads.
set -eu
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
if [ "$1" = --dark ]; then
    shift
    mkdir "$work/config"
    cp "$(dirname "$0")/breeze-dark.kdeglobals" "$work/config/kdeglobals"
    export XDG_CONFIG_HOME="$work/config" XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true KDE_SESSION_VERSION=5
fi
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "FAIL: Xvfb did not start: $(cat "$work/xvfb.log")"; exit 1; }
DISPLAY=":$(cat "$work/display")" QT_QPA_PLATFORM=xcb "$@"
