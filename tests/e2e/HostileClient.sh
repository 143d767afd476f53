#!/bin/bash
# The program against a hostile accessibility client, run by InX11.sh --atspi: the program
# with accessibility on, and hostile_client.py, the system's python3 making raw calls on
# the accessibility bus. The client closes the window at its end; the program must then
# end with status 0, as it does for a window manager's close.
#   InX11.sh --atspi HostileClient.sh PROGRAM XWIN [SECTION...]
set -u
PROGRAM=$1 XWIN=$2
shift 2
. "$(dirname "$0")/ending.sh"

spawn app "$PROGRAM" >"$work/app.log" 2>&1

APP_PID=$app timeout 120 /usr/bin/python3 "$(dirname "$0")/hostile_client.py" "$XWIN" "$@"
client=$?
if kill -0 $app 2>/dev/null && [ $client -eq 0 ]; then
    window=$(xdotool search --all --pid $app --name '^3 Ludrix styles - Reversi$' | head -n 1)
    [ -z "$window" ] || "$XWIN" close "$window"
fi
for _ in $(seq 100); do kill -0 $app 2>/dev/null || break; sleep 0.05; done
if kill -0 $app 2>/dev/null; then
    echo "the program is still running: $(ps -o rss=,time= -p $app | awk '{print "RSS " $1 " kB, CPU " $2}')"
    kill -9 $app
fi
wait $app
status=$?
# What the program said first: a sanitizer's report, say, before the warnings of the calls after.
said() { grep -v 'No accessible object found\|QTextCursor::setPosition' "$work/app.log" | head -c 3000; }
[ $client -eq 0 ] || fail "the client failed; the program's exit status is $status; it said: $(said)"
[ $status -eq 0 ] || fail "the program exited with status $status: $(said)"
echo "closed: exit status 0"
