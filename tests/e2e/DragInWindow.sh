#!/bin/bash
# Text selected in the memo and dragged away with the quick moves of real input: onto a
# board, where the drag ends and the next click plays; back onto the memo itself; and presses
# and moves on the selection faster than a drag ends, none of which may ask for a drag while
# one is under way (Qt refuses it with a line on stderr, and never frees it).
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

commands=()
for _ in $(seq 100); do
    commands+=(mousemove --window "$window" $(place memo) mousedown 1 mousemove_relative -- -200 -10 mouseup 1)
done
xdotool "${commands[@]}"
settle
! grep -q "QDragManager::drag in possibly invalid state" "$work/app.log" ||
    fail "$(grep -c "QDragManager::drag in possibly invalid state" "$work/app.log") drags were asked for while one was under way"
echo "100 quick drags on the selection: none was asked for while another was under way"
close_and_expect_status_0
