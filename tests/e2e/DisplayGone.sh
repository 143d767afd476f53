#!/bin/bash
# The desktop goes away under the running program.
#   DisplayGone.sh x11 PROGRAM XWIN      the X server is killed: the program says "the
#                                        display closed" in one line and exits with status 1
#   DisplayGone.sh wayland PROGRAM       the same when the Wayland compositor (weston,
#                                        headless) is killed
#   DisplayGone.sh bus PROGRAM XWIN      the session bus and the accessibility bus are
#                                        killed while a screen reader's client is attached:
#                                        the program goes on playing, and closes with status 0
set -u
MODE=$1 PROGRAM=$2 XWIN=${3:-}
said="ludrix-reversi: the display closed"

# Waits for the program to end by itself, and checks that it said the one line and exited
# with status 1.
expect_display_closed() {
    for _ in $(seq 100); do kill -0 $app 2>/dev/null || break; sleep 0.05; done
    kill -0 $app 2>/dev/null && fail "the program still runs after its display went"
    wait $app
    local status=$?
    [ $status -eq 1 ] || fail "the program ended with status $status, not 1: $(cat "$work/app.log")"
    [ "$(cat "$work/app.log")" = "$said" ] || fail "the program wrote: $(cat "$work/app.log")"
    echo "display gone: \"$said\", exit status 1"
}

case $MODE in
x11)
    . "$(dirname "$0")/x11.sh"
    wait_colour 1 3 3 "$red"
    xdotool mousemove --window "$window" "$(cell_x 1 2)" "$(cell_y 1 4)" click 1
    wait_colour 1 2 4 "$red"
    kill -KILL $xvfb; wait $xvfb 2>/dev/null
    expect_display_closed
    ;;
wayland)
    . "$(dirname "$0")/ending.sh"
    export XDG_RUNTIME_DIR="$work/runtime" WAYLAND_DISPLAY=wayland-gone
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    spawn weston weston --backend=headless-backend.so --socket=$WAYLAND_DISPLAY --idle-time=0 >"$work/weston.log" 2>&1
    for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && break; sleep 0.05; done
    [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] || fail "weston did not start: $(cat "$work/weston.log")"
    clients=$(ls /proc/$weston/fd | wc -l)
    QT_QPA_PLATFORM=wayland spawn app "$PROGRAM" >/dev/null 2>"$work/app.log"
    # Connected, and its window made: the compositor holds more of the client's objects.
    for _ in $(seq 200); do [ "$(ls /proc/$weston/fd | wc -l)" -gt $((clients + 1)) ] && break; sleep 0.05; done
    sleep 1
    kill -0 $app 2>/dev/null || fail "the program did not start: $(cat "$work/app.log")"
    kill -KILL $weston; wait $weston 2>/dev/null
    expect_display_closed
    ;;
bus)
    # A session bus of its own, and the accessibility bus beside it, as InX11.sh --atspi
    # sets them up; the program and a client that watches it.
    . "$(dirname "$0")/ending.sh"
    start_buses
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    . "$(dirname "$0")/x11.sh"
    wait_colour 1 3 3 "$red"
    spawn client /usr/bin/python3 - >"$work/client.log" 2>&1 <<'END'
import sys, time
import pyatspi
from gi.repository import GLib
pyatspi.Registry.registerEventListener(lambda e: None, "object:text-changed", "focus:")
desktop = pyatspi.Registry.getDesktop(0)
end = time.monotonic() + 20
while time.monotonic() < end:
    if any(a is not None and a.name == "ludrix-reversi" for a in desktop):
        print("attached", flush=True)
        break
    time.sleep(0.1)
context = GLib.MainContext.default()
while True:
    context.iteration(True)
END
    client=$!
    for _ in $(seq 200); do grep -q attached "$work/client.log" && break; sleep 0.1; done
    grep -q attached "$work/client.log" || fail "the client did not find the program: $(cat "$work/client.log")"
    xdotool mousemove --window "$window" "$(cell_x 1 2)" "$(cell_y 1 4)" click 1
    wait_colour 1 2 4 "$red"
    echo "a screen reader's client is attached; the panel board played 2,4"
    kill -KILL "$(cat "$work/bus.pid")"
    xdotool mousemove --window "$window" "$(cell_x 2 2)" "$(cell_y 2 4)" click 1
    wait_colour 2 2 4 "$red"
    settle
    echo "the session bus killed: the shape board played 2,4"
    kill -KILL $launcher $(pgrep -P $launcher) 2>/dev/null
    xdotool mousemove --window "$window" "$(cell_x 3 2)" "$(cell_y 3 4)" click 1
    wait_colour 3 2 4 "$red"
    settle
    echo "the accessibility bus killed: the grid played 2,4"
    close_and_expect_status_0
    ;;
*) echo "usage: DisplayGone.sh x11|wayland|bus PROGRAM [XWIN]"; exit 2 ;;
esac
