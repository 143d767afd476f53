#!/bin/bash
# How much the program's resident memory grows per 1,000 actions of each kind, through a
# real X server with no window manager: a fresh program for each kind, 100 actions to warm
# up, then the resident memory before and after COUNT more (1,000 by default).
#   growth.sh PROGRAM XWIN [COUNT] [KIND...]
# Kinds: paste (a 32,767-character clipboard over the whole memo), typing, select (drags
# across the memo), resize, moves1, moves2, moves3 (clicks on every cell of a board, reset
# when the game ends), reset.
set -u
PROGRAM=$1 XWIN=$2 COUNT=${3:-1000}
shift $(($# < 3 ? $# : 3))
kinds=${*:-paste typing select resize moves1 moves2 moves3 reset}
. "$(dirname "$0")/../tests/e2e/x11.sh"
kill $app 2>/dev/null; wait $app 2>/dev/null
owner=
trap 'kill $owner $app $xvfb 2>/dev/null; rm -rf "$work"' EXIT

head -c 32767 /dev/zero | tr '\0' 'x' | fold -w 60 >"$work/memo-full"
xclip -quiet -selection clipboard -i "$work/memo-full" 2>/dev/null &
owner=$!

rss() { awk '/^VmRSS:/ { print $2 }' /proc/$app/status; }
# act KIND N: N actions of that kind, sent in batches, each batch settled
act() {
    local kind=$1 n=$2 done=0 batch=50 i commands
    while [ $done -lt $n ]; do
        commands=()
        for ((i = done; i < done + batch && i < n; i++)); do
            case $kind in
            paste) commands+=(mousemove --window "$window" $memo click 1 key --delay 0 ctrl+a ctrl+v) ;;
            typing) commands+=(type --delay 0 "x") ;;
            select) commands+=(mousemove --window "$window" $memo mousedown 1
                               mousemove_relative -- -200 -10 mouseup 1) ;;
            resize) commands+=(windowsize "$window" $((500 + i % 300)) $((400 + i % 200))) ;;
            moves*) local c=$((i % 64)); commands+=(mousemove --window "$window"
                               $(cell_x "${kind#moves}" $((c % 8))) $(cell_y "${kind#moves}" $((c / 8))) click 1)
                    [ $c -eq 63 ] && commands+=(mousemove --window "$window" $(place reset "${kind#moves}") click 1) ;;
            reset) commands+=(mousemove --window "$window" $(place reset $((i % 3 + 1))) click 1) ;;
            esac
        done
        xdotool "${commands[@]}"
        settle
        done=$((done + batch))
    done
}

memo=$(place memo)
printf '%-8s %10s %10s %12s\n' kind "start kB" "end kB" "kB per 1000"
for kind in $kinds; do
    start_program
    wait_colour 1 3 3 "$red"
    [ "$kind" = typing ] && xdotool mousemove --window "$window" $memo click 1
    act "$kind" 100
    sleep 0.5; before=$(rss)
    act "$kind" "$COUNT"
    sleep 0.5; after=$(rss)
    printf '%-8s %10d %10d %12d\n' "$kind" "$before" "$after" $(((after - before) * 1000 / COUNT))
    kill $app; wait $app 2>/dev/null
done
