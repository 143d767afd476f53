#!/bin/bash
# The built program in a real X server with no window manager, played with real input:
# Red's first move at column 2, row 4 on the panel board; on the shape board a right press on
# one circle released over a legal cell; on the grid a click and then a key; each read back
# from the screen; then a screenshot (window.png, where the test runs) and a polite close.
#   PlayInWindow.sh PROGRAM XWIN
set -u
PROGRAM=$1 XWIN=$2
. "$(dirname "$0")/x11.sh"

for board in 1 2 3; do
    wait_colour $board 3 3 "$red"
    wait_colour $board 3 4 "$blue"
done
wait_colour 1 2 4 "$silver"
wait_colour 2 2 4 "$silver"
face=$(colour_at 3 2 4)  # the grid shows an empty cell in the window's own colour

xdotool mousemove --window "$window" "$(cell_x 1 2)" "$(cell_y 1 4)" click 1
wait_colour 1 2 4 "$red"
wait_colour 1 3 4 "$red"
wait_colour 1 4 3 "$blue"
wait_colour 2 3 4 "$blue"
echo "panel board: played 2,4"

# Pressed on the empty 0,0, released over 3,5: the release plays 3,5.
xdotool mousemove --window "$window" "$(cell_x 2 0)" "$(cell_y 2 0)" mousedown 3 \
    mousemove --window "$window" "$(cell_x 2 3)" "$(cell_y 2 5)" mouseup 3
wait_colour 2 3 5 "$red"
wait_colour 2 3 4 "$red"
wait_colour 2 0 0 "$silver"
wait_colour 1 3 5 "$silver"
echo "shape board: right button released over 3,5 played it"

# Red clicks 4,2; the click gives the grid the keyboard focus, and Left plays Blue's 3,2.
xdotool mousemove --window "$window" "$(cell_x 3 4)" "$(cell_y 3 2)" click 1
wait_colour 3 4 2 "$red"
wait_colour 3 4 3 "$red"
xdotool key Left
wait_colour 3 3 2 "$blue"
wait_colour 3 3 3 "$blue"
wait_colour 3 5 2 "$face"
echo "grid board: a click played 4,2, then the Left key played 3,2"

# The picture of the window that the README shows.
"$XWIN" shot "$window" window.png
close_and_expect_status_0
