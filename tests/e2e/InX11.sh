#!/bin/sh
# Runs a test program on a real X server with no window manager.
#   InX11.sh [--dark] [--atspi] COMMAND [ARGUMENTS...]
# --dark: a KDE session with the Breeze Dark colours, which Qt's own KDE theme reads.
# --atspi: a session bus of its own with the accessibility bus beside it, and Qt's
#   accessibility on, as for a screen reader.
set -eu
work=$(mktemp -d)
trap 'kill $xvfb ${launcher:-} 2>/dev/null; [ ! -s "$work/bus.pid" ] || kill "$(cat "$work/bus.pid")"; rm -rf "$work"' EXIT
dark=false atspi=false
while :; do
    case "$1" in
    --dark) dark=true ;;
    --atspi) atspi=true ;;
    *) break ;;
    esac
    shift
done
if $dark; then
    mkdir "$work/config"
    cp "$(dirname "$0")/breeze-dark.kdeglobals" "$work/config/kdeglobals"
    export XDG_CONFIG_HOME="$work/config" XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true KDE_SESSION_VERSION=5
fi
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
if $atspi; then
    dbus-daemon --session --fork --print-address=1 --print-pid=3 >"$work/bus" 3>"$work/bus.pid"
    DBUS_SESSION_BUS_ADDRESS=$(cat "$work/bus")
    export DBUS_SESSION_BUS_ADDRESS QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/launcher.log" 2>&1 &
    launcher=$!
fi
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "FAIL: Xvfb did not start: $(cat "$work/xvfb.log")"; exit 1; }
DISPLAY=":$(cat "$work/display")" QT_QPA_PLATFORM=xcb "$@"
