#!/bin/bash
# A few hundred clicks and key presses sent as fast as xdotool can: a whole recorded game on
# each of the three boards, with refused clicks on occupied cells and keys that move nothing
# mixed in. The screen must then show each board at that game's end, the program must still
# answer, and it must close with status 0.
#   BurstInWindow.sh PROGRAM XWIN
set -u
PROGRAM=$1 XWIN=$2
. "$(dirname "$0")/x11.sh"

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
close_and_expect_status_0
