#!/bin/bash
# The program as a screen reader meets it: a private session bus with the accessibility
# bus beside it, the program under Xvfb with accessibility on, and a client, the system's
# python3 with pyatspi, that reads and plays it (screen_reader.py). A stand-in xdg-open
# records what the credit link opens. Then the window is closed as a window manager would.
#   ScreenReader.sh PROGRAM XWIN
set -u
PROGRAM=$1 XWIN=$2
work=$(mktemp -d)
started=()
cleanup() {
    kill "${started[@]}" 2>/dev/null
    [ -s "$work/bus.pid" ] && kill "$(cat "$work/bus.pid")" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
started+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(cat "$work/display")"

dbus-daemon --session --fork --print-address=1 --print-pid=3 >"$work/bus" 3>"$work/bus.pid" ||
    fail "no session bus"
export DBUS_SESSION_BUS_ADDRESS=$(cat "$work/bus")
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/launcher.log" 2>&1 &
started+=($!)

mkdir "$work/bin"
printf '#!/bin/sh\necho "$1" >>"%s"\n' "$work/opened" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
export OPENED="$work/opened"

PATH="$work/bin:$PATH" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$PROGRAM" >"$work/app.log" 2>&1 &
app=$!
started+=($app)

timeout 50 /usr/bin/python3 "$(dirname "$0")/screen_reader.py" ||
    fail "the client failed; the program said: $(cat "$work/app.log")"

window=$(xdotool search --name '^3 Ludrix styles - Reversi$' | head -n 1)
"$XWIN" close "$window"
for _ in $(seq 100); do kill -0 $app 2>/dev/null || break; sleep 0.05; done
kill -0 $app 2>/dev/null && fail "the program did not end when its window was closed"
wait $app
status=$?
[ $status -eq 0 ] || fail "the program exited with status $status: $(cat "$work/app.log")"
echo "closed: exit status 0"
