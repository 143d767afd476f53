#!/bin/bash
# A launcher finds the window it started: the window's class is the one the desktop entry
# names, the start-up notification that the launcher began ends once the window maps, and
# the window shows the desktop's icon pictures.
#   StartupNotice.sh PROGRAM XWIN DESKTOP_ENTRY ICON.png...
set -u
PROGRAM=$1 XWIN=$2 entry=$3
shift 3
. "$(dirname "$0")/ending.sh"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

grep -qx 'StartupNotify=true' "$entry" || fail "the desktop entry does not ask for start-up notification"
wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$wm_class" ] || fail "the desktop entry names no StartupWMClass"

start_xvfb xvfb "$work/display" -screen 0 1024x768x24
export DISPLAY=":$(cat "$work/display")"

spawn listener "$XWIN" startup 20 >"$work/notices"
for _ in $(seq 100); do grep -q listening "$work/notices" && break; sleep 0.05; done
id="ludrix-test-$$_TIME0"
DESKTOP_STARTUP_ID=$id QT_QPA_PLATFORM=xcb spawn app "$PROGRAM" >"$work/app.log" 2>&1
window=$(timeout 20 xdotool search --sync --all --onlyvisible --pid $app --name '^3 Ludrix styles - Reversi$' | head -n 1)
[ -n "$window" ] || fail "the window did not come up: $(cat "$work/app.log")"
wait $listener || fail "no start-up notification ended: $(cat "$work/notices")"
grep -qx "remove: ID=$id" "$work/notices" || fail "the notification that ended is not ours: $(cat "$work/notices")"
echo "start-up notification $id removed once the window mapped"
[ "$("$XWIN" class "$window")" = "$wm_class" ] ||
    fail "the window's class is $("$XWIN" class "$window"), the desktop entry says $wm_class"
echo "window class $wm_class, as the desktop entry says"
"$XWIN" icon "$window" "$@" || fail "the window's icon is not the desktop's"
echo "window icon: the $# pictures the desktop is given"
