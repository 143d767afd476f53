#!/bin/bash
# The guard in front of Qt's accessibility bridge, when it cannot find the bridge (told to look
# where it is not), run by InX11.sh --atspi: the program says so in one line once a client
# listens, and goes on; the desktop's close then ends it with status 0.
#   InX11.sh --atspi GuardGivesUp.sh PROGRAM XWIN
set -u
PROGRAM=$1 XWIN=$2
. "$(dirname "$0")/ending.sh"

LUDRIX_ATSPI_BRIDGE_PATH=/org/ludrix/nowhere spawn app "$PROGRAM" 2>"$work/app.log"
line="ludrix-reversi: Qt's accessibility bridge was not found; requests of assistive clients are not checked"
for _ in $(seq 200); do grep -qxF "$line" "$work/app.log" && break; sleep 0.05; done
grep -qxF "$line" "$work/app.log" || fail "no line that the guard gave up; the program said: $(head -c 2000 "$work/app.log")"
[ "$(grep -c . "$work/app.log")" -eq 1 ] || fail "more than the one line: $(head -c 2000 "$work/app.log")"
window=$(timeout 20 xdotool search --sync --all --pid $app --name '^3 Ludrix styles - Reversi$' | head -n 1)
kill -0 $app 2>/dev/null || fail "the program ended after it gave up"
"$XWIN" close "$window"
for _ in $(seq 100); do kill -0 $app 2>/dev/null || break; sleep 0.05; done
wait $app
status=$?
[ $status -eq 0 ] || fail "the program exited with status $status"
echo "gave up in one line, then closed: exit status 0"
