#!/bin/bash
# TERM, INT and HUP close the window as the desktop's close does: the program ends by the
# same signal after a clean close, with nothing on stderr. A signal the program was started
# with ignored (HUP under nohup) stays ignored.
#   SignalInWindow.sh PROGRAM XWIN
set -u
PROGRAM=$1 XWIN=$2
# Job control: the program is started with INT as it comes, not ignored as a script's
# background job would be.
set -m
. "$(dirname "$0")/x11.sh"
kill $app; wait $app 2>/dev/null

play_a_move() {
    wait_colour 1 3 3 "$red"
    xdotool mousemove --window "$window" "$(cell_x 1 2)" "$(cell_y 1 4)" click 1
    wait_colour 1 2 4 "$red"
}

for signal in TERM INT HUP; do
    start_program
    play_a_move
    kill -$signal $app
    for _ in $(seq 100); do kill -0 $app 2>/dev/null || break; sleep 0.05; done
    kill -0 $app 2>/dev/null && fail "the program still runs 5 s after SIG$signal"
    wait $app
    status=$?
    [ $status -eq $((128 + $(kill -l $signal))) ] ||
        fail "after SIG$signal the program ended with status $status: $(cat "$work/app.log")"
    [ -s "$work/app.log" ] && fail "after SIG$signal the program wrote: $(cat "$work/app.log")"
    echo "SIG$signal: the window closed, and the program ended by SIG$signal"
done

trap '' HUP
start_program
trap - HUP
play_a_move
kill -HUP $app
xdotool mousemove --window "$window" "$(cell_x 2 2)" "$(cell_y 2 4)" click 1
wait_colour 2 2 4 "$red"
echo "SIGHUP ignored at start stays ignored: the shape board played 2,4"
close_and_expect_status_0
