#!/bin/bash
# Where the program can start and where it cannot. Without a window system it can reach, or
# with a scale the window cannot take, it says so in one line and exits with status 1; on
# the offscreen platform, and on Wayland with no X display at all, it comes up and runs.
#   StartUp.sh PROGRAM
set -u
PROGRAM=$1
work=$(mktemp -d)
trap 'kill $weston 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_SESSION_TYPE

# refused "ENV..." "LINE" [ARGUMENTS...]: started with ENV and ARGUMENTS, the program must
# print one line that matches the pattern LINE, and exit 1.
refused() {
    env $1 "$PROGRAM" "${@:3}" >"$work/out" 2>"$work/err"
    local status=$? said
    said=$(cat "$work/err")
    [ $status -eq 1 ] || fail "with $1 the program exited with $status: $said"
    [ "$(wc -l <"$work/err")" -eq 1 ] && [[ $said == $2 ]] || fail "with $1 the program said: $said"
    echo "with ${1:-no display}: $said"
}
refused "" "ludrix-reversi: cannot open the display; set DISPLAY or WAYLAND_DISPLAY"
refused "DISPLAY=:999" "ludrix-reversi: cannot open the display :999"
refused "QT_QPA_PLATFORM=nosuch" \
    'ludrix-reversi: there is no window system "nosuch" (QT_QPA_PLATFORM); there are: *offscreen*'
# What the command line gives Qt wins over the environment, and is what the line names.
refused "DISPLAY=:998" "ludrix-reversi: cannot open the display :999" -display :999
refused "QT_QPA_PLATFORM=offscreen" \
    'ludrix-reversi: there is no window system "nosuch" (QT_QPA_PLATFORM); there are: *offscreen*' -platform nosuch
for factor in 0 1e9; do
    refused "QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=$factor" \
        "ludrix-reversi: QT_SCALE_FACTOR=$factor is no scale the window can take; give one from 0.1 to 16"
done

# runs "ENV...": started with ENV, the program must still be running 2 s later, silent.
runs() {
    env $1 timeout 2 "$PROGRAM" >"$work/out" 2>"$work/err"
    local status=$?
    [ $status -eq 124 ] || fail "with $1 the program ended with $status: $(cat "$work/err")"
    [ ! -s "$work/err" ] || fail "with $1 the program said: $(cat "$work/err")"
    echo "with $1: it runs"
}
runs "QT_QPA_PLATFORM=offscreen"

weston --backend=headless-backend.so --socket=ludrix-test --idle-time=0 >"$work/weston.log" 2>&1 &
weston=$!
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/ludrix-test" ] && break; sleep 0.05; done
[ -S "$XDG_RUNTIME_DIR/ludrix-test" ] || fail "weston did not start: $(cat "$work/weston.log")"
runs "WAYLAND_DISPLAY=ludrix-test"
