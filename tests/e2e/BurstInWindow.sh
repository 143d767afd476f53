#!/bin/bash
# Input as fast as the X server takes it, under a small window manager (openbox): a few
# hundred clicks and key presses that play a whole recorded game on each of the three
# boards, with refused clicks on occupied cells and keys that move nothing mixed in; then
# 10,000 clicks on the panel board that play the game again among refused ones; an arrow
# key held on the grid, repeating, for HOLD seconds (10 by default; 60 for the full run);
# and 1,000 resizes. Each board must then show what the reference game makes of what was
# played, the program must answer a ping within 5 s throughout, and it must close with
# status 0.
#   BurstInWindow.sh PROGRAM XWIN REFERENCE      HOLD=60 in the environment for the full run
set -u
PROGRAM=$1 XWIN=$2 REFERENCE=$3
WM=openbox
. "$(dirname "$0")/x11.sh"

# Pings the window all through the bursts; each answer later than 5 s is written down.
(
    while [ ! -e "$work/stop" ]; do
        timeout 5 "$XWIN" ping "$window" >/dev/null 2>&1 || date +%T >>"$work/late"
        sleep 0.1
    done
) &
ending_add $!
at_end 'touch "$work/stop"'
answered_throughout() {
    [ ! -s "$work/late" ] || fail "the program did not answer a ping within 5 s at $(paste -sd ' ' "$work/late") ($1)"
}
# expect_board BOARD REFERENCE-ARGUMENTS...: the board shows what the reference game makes of them
expect_board() {
    local board=$1 expected shown
    shift
    expected=$("$REFERENCE" "$@" | sed 's/\./_/g' | paste -sd ' ' | tr _ .)
    for _ in $(seq 100); do [ "$(board_picture $board | paste -sd ' ')" = "$expected" ] && break; sleep 0.05; done
    shown=$(board_picture $board | paste -sd ' ')
    [ "$shown" = "$expected" ] || fail "board $board shows $shown, not $expected"
}

game="24 25 42 14 04 03 26 54 65 36 45 05 23 64 63 27 55 22 12 52 15 41 35 06 32 72 46 57 37 47
      51 02 01 74 16 75 31 40 17 00 67 21 30 60 56 20 61 71 11 07 53 10 73 66 62 13 70 77 50 76"
end="BBBBBRRR BBBBRRRR BBBRRRRR BBBBRRRR BBBBBRRR BBBRRBRR BBBBBBBR BBBBBBBB"
occupied=(33 44 34 43)  # taken from the start, so a click there is always refused

wait_colour 3 3 3 "$red"
commands=()
click() {  # board cell button
    commands+=(mousemove --window "$window" "$(cell_x "$1" "${2:0:1}")" "$(cell_y "$1" "${2:1:1}")" click --delay 0 "$3")
}
n=0
for move in $game; do
    click 1 "$move" 1
    click 2 "$move" 3
    click 3 "$move" 1
    click $((n % 3 + 1)) "${occupied[n % 4]}" 1
    # The grid has the focus: Ctrl+Up and letters move no cell.
    commands+=(key --delay 0 ctrl+Up x)
    n=$((n + 1))
done
xdotool "${commands[@]}"
echo "sent $((n * 6)) clicks and keys"

for board in 1 2 3; do
    for _ in $(seq 100); do [ "$(board_picture $board | paste -sd ' ')" = "$end" ] && break; sleep 0.05; done
    shown=$(board_picture $board | paste -sd ' ')
    [ "$shown" = "$end" ] || fail "board $board shows $shown after the burst, not $end"
done
echo "all three boards show the game's end"

# Still answering: "Reset 2" brings back the start on the middle board only.
xdotool mousemove --window "$window" $(place reset 2) click 1
wait_colour 2 0 0 "$silver"
wait_colour 2 3 3 "$red"
[ "$(board_picture 1 | paste -sd ' ')" = "$end" ] || fail "Reset 2 changed the panel board"
echo "Reset 2 answered"
answered_throughout "the first burst"

# 10,000 clicks on the panel board: the game again, each move followed by clicks on an
# occupied cell.
xdotool mousemove --window "$window" $(place reset 1) click 1
expect_board 1
commands=()
n=0
for move in $game; do
    commands+=(mousemove --window "$window" "$(cell_x 1 "${move:0:1}")" "$(cell_y 1 "${move:1:1}")" click --delay 0 1)
    occupied_cell=${occupied[n % 4]}
    refused=$(((10000 - 60) / 60 + (n < (10000 - 60) % 60 ? 1 : 0)))
    commands+=(mousemove --window "$window" "$(cell_x 1 "${occupied_cell:0:1}")" "$(cell_y 1 "${occupied_cell:1:1}")"
               click --repeat $refused --delay 0 1)
    n=$((n + 1))
done
xdotool "${commands[@]}"
expect_board 1 $game
echo "10,000 clicks on the panel board: it shows the game's end"
answered_throughout "10,000 clicks"

# The grid: Red and Blue click 2,4 and 2,5, and Right is held: from the current cell at 2,5
# each repeat plays the next cell to the right while that is a move.
xdotool mousemove --window "$window" $(place reset 3) click 1
expect_board 3
xdotool mousemove --window "$window" "$(cell_x 3 2)" "$(cell_y 3 4)" click 1 \
    mousemove --window "$window" "$(cell_x 3 2)" "$(cell_y 3 5)" click 1
expect_board 3 24 25
xdotool keydown Right sleep "${HOLD:-10}" keyup Right
expect_board 3 24 25 held 1 0
echo "Right held on the grid for ${HOLD:-10} s: it shows the moves that the key could make"
answered_throughout "a key held"

commands=()
for i in $(seq 1000); do commands+=(windowsize "$window" $((400 + i * 37 % 500)) $((300 + i * 53 % 400))); done
xdotool "${commands[@]}"
# The window manager may still apply a request of the burst after the last: the window is
# asked for its designed size until it has it.
for _ in $(seq 50); do
    xdotool windowsize --sync "$window" 688 505
    settle
    size=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
    [ "$size" = 688x505 ] && break
done
[ "$size" = 688x505 ] || fail "the window stays $size after the resizes, not 688x505"
expect_board 1 $game
expect_board 2
expect_board 3 24 25 held 1 0
echo "1,000 resizes: every board shows what it showed"
answered_throughout "1,000 resizes"
close_and_expect_status_0
