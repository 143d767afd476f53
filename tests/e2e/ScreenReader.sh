#!/bin/bash
# The program as a screen reader meets it, run by InX11.sh --atspi: the program with
# accessibility on, and a client, the system's python3 with pyatspi, that reads and plays
# it (screen_reader.py). A stand-in xdg-open records what the credit link opens. Then the
# window is closed as a window manager would.
#   InX11.sh --atspi ScreenReader.sh PROGRAM XWIN
set -u
PROGRAM=$1 XWIN=$2
. "$(dirname "$0")/ending.sh"

mkdir "$work/bin"
printf '#!/bin/sh\necho "$1" >>"%s"\n' "$work/opened" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
export OPENED="$work/opened"

PATH="$work/bin:$PATH" spawn app "$PROGRAM" >"$work/app.log" 2>&1

APP_PID=$app timeout 50 /usr/bin/python3 "$(dirname "$0")/screen_reader.py" ||
    fail "the client failed; the program said: $(cat "$work/app.log")"

window=$(xdotool search --all --pid $app --name '^3 Ludrix styles - Reversi$' | head -n 1)
"$XWIN" close "$window"
for _ in $(seq 100); do kill -0 $app 2>/dev/null || break; sleep 0.05; done
kill -0 $app 2>/dev/null && fail "the program did not end when its window was closed"
wait $app
status=$?
[ $status -eq 0 ] || fail "the program exited with status $status: $(cat "$work/app.log")"
echo "closed: exit status 0"
