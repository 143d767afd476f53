#!/bin/bash
# The built program in a real X server with no window manager, played with real input:
# Red's first move at column 2, row 4 on the panel board; on the shape board a right press on
# one circle released over a legal cell; on the grid a click and then a key; each read back
# from the screen; then a polite close.
#   PlayInWindow.sh PROGRAM XWIN
set -u
program=$1
xwin=$2
work=$(mktemp -d)
trap 'kill $app $xvfb 2>/dev/null; rm -rf "$work"' EXIT

fail() { echo "FAIL: $*"; exit 1; }

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(cat "$work/display")"

QT_QPA_PLATFORM=xcb "$program" >"$work/app.log" 2>&1 &
app=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^3 Ludrix styles - Reversi$' | head -n 1)
[ -n "$window" ] || fail "the window did not come up"

# Centre of cell (col, row) in window coordinates; board 1 is the panels, 2 the shapes,
# 3 the grid, whose cells are 21 apart inside a 2-pixel edge.
left=(0 50 229 412); top=(0 100 99 102); pitch=(0 20 20 21)
cell_x() { echo $((${left[$1]} + ${pitch[$1]} * $2 + 10)); }
cell_y() { echo $((${top[$1]} + ${pitch[$1]} * $2 + 10)); }
colour_at() { "$xwin" pixel "$window" "$(cell_x "$1" "$2")" "$(cell_y "$1" "$3")"; }
wait_colour() {  # board col row "R G B": polls until the screen shows it
    for _ in $(seq 100); do [ "$(colour_at "$1" "$2" "$3")" = "$4" ] && return 0; sleep 0.05; done
    fail "board $1 cell $2,$3 shows $(colour_at "$1" "$2" "$3"), not $4"
}

red="255 0 0"; blue="0 0 255"; silver="192 192 192"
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

"$xwin" close "$window"
for _ in $(seq 100); do kill -0 $app 2>/dev/null || break; sleep 0.05; done
kill -0 $app 2>/dev/null && fail "the program did not end when its window was closed"
wait $app
status=$?
[ $status -eq 0 ] || fail "the program exited with status $status: $(cat "$work/app.log")"
echo "closed: exit status 0"
