#!/bin/bash
# A test whose set-up fails ends at once with its FAIL line and leaves nothing behind: no
# process it started, not even a child of a helper, and no folder. Tried with a window
# manager that fails to start (leaving a child of its own), an X server that fails at once,
# and one that never takes clients, under the accessibility buses.
#   SetUpFails.sh PROGRAM XWIN
set -u
PROGRAM=$1 XWIN=$2
e2e=$(dirname "$0")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
mark="ludrix-set-up-$$-$RANDOM"

# stand_in SET NAME BODY: a program NAME that runs the shell code BODY, in the folder SET.
stand_in() {
    mkdir -p "$tmp/$1"
    printf '#!/bin/sh\n%s\n' "$3" >"$tmp/$1/$2"
    chmod +x "$tmp/$1/$2"
}
stand_in wm openbox 'sleep 600 & echo "cannot open the display" >&2; exit 1'
stand_in xvfb-fails Xvfb 'echo "cannot establish any listening sockets" >&2; exit 1'
stand_in xvfb-silent Xvfb 'exec sleep 600'

# left: what still runs with the mark in its environment, once it has had 2 s to go.
left() {
    local pids
    for _ in $(seq 40); do
        pids=$(grep -lsz "^LUDRIX_SET_UP_MARK=$mark\$" /proc/[0-9]*/environ | cut -d/ -f3)
        [ -z "$pids" ] && return
        sleep 0.05
    done
    for pid in $pids; do tr '\0' ' ' <"/proc/$pid/cmdline"; echo; done
}

# fails_cleanly SET "FAIL LINE" COMMAND...: COMMAND, with the stand-ins of SET first on the
# path, ends by itself with that line and leaves nothing.
fails_cleanly() {
    local set=$1 line=$2 status
    shift 2
    mkdir "$tmp/t"
    LUDRIX_SET_UP_MARK=$mark TMPDIR="$tmp/t" PATH="$tmp/$set:$PATH" \
        timeout -k 5 120 "$@" >"$tmp/out" 2>&1
    status=$?
    [ $status -ne 0 ] || fail "with the stand-ins of $set the test passed: $(cat "$tmp/out")"
    [ $status -lt 124 ] || fail "with the stand-ins of $set the test did not end by itself (status $status)"
    grep -q "^FAIL: $line" "$tmp/out" || fail "with the stand-ins of $set the test said: $(head -c 1000 "$tmp/out")"
    local running
    running=$(left)
    [ -z "$running" ] || fail "with the stand-ins of $set, left running: $running"
    [ -z "$(ls -A "$tmp/t")" ] || fail "with the stand-ins of $set, left behind: $(ls -A "$tmp/t")"
    rmdir "$tmp/t"
    echo "$set: \"FAIL: $line\", status $status, nothing left"
}

fails_cleanly wm "openbox did not start" "$e2e/BurstInWindow.sh" "$PROGRAM" "$XWIN" /bin/false
fails_cleanly xvfb-fails "Xvfb did not start" "$e2e/PlayInWindow.sh" "$PROGRAM" "$XWIN"
fails_cleanly xvfb-silent "Xvfb did not start" "$e2e/InX11.sh" --atspi "$e2e/ScreenReader.sh" "$PROGRAM" "$XWIN"
