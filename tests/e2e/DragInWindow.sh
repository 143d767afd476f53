#!/bin/bash
# Text selected in the memo and dragged away with the quick moves of real input: onto a
# board, where the drag ends and the next click plays; and back onto the memo itself.
#   DragInWindow.sh PROGRAM XWIN
set -u
PROGRAM=$1 XWIN=$2
. "$(dirname "$0")/x11.sh"
wait_colour 1 2 4 "$silver"

# Selects part of the memo's third line, presses on it and leaves in one move, all sent at
# once.
drag_text_to() {
    "$XWIN" input "$window" down 152 409 to 262 409 up 373 409
    settle
    "$XWIN" input "$window" down 262 409 up "$@"
    # Long enough for the memo's scrolling timer, which once started drag after drag.
    sleep 0.5
    settle
}

drag_text_to "$(cell_x 1 0)" "$(cell_y 1 0)"
xdotool mousemove --window "$window" "$(cell_x 1 2)" "$(cell_y 1 4)" click 1
wait_colour 1 2 4 "$red"
echo "memo text dragged onto a board: the next click plays"

# Onto the memo itself, near its bottom edge.
drag_text_to 246 449
kill -0 $app || fail "the program died on a drop onto the memo: $(cat "$work/app.log")"
xdotool mousemove --window "$window" "$(cell_x 2 3)" "$(cell_y 2 5)" click 1
wait_colour 2 3 5 "$red"
echo "memo text dropped onto the memo: the program plays on"
close_and_expect_status_0
