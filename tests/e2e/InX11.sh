#!/bin/bash
# Runs a test program on a real X server with no window manager.
#   InX11.sh [--dark] [--atspi] COMMAND [ARGUMENTS...]
# --dark: a KDE session with the Breeze Dark colours, which Qt's own KDE theme reads.
# --atspi: a session bus of its own with the accessibility bus beside it, and Qt's
#   accessibility on, as for a screen reader.
set -eu
. "$(dirname "$0")/ending.sh"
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
    start_buses
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
fi
start_xvfb xvfb "$work/display" -screen 0 1024x768x24
DISPLAY=":$(cat "$work/display")" QT_QPA_PLATFORM=xcb "$@"
