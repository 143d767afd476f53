#!/bin/bash
# The program under valgrind's memcheck in a real X server: it starts, plays a move on each
# board, takes a paste, resets a board, and is closed as a window manager closes it. Fails
# on any invalid read or write, and on memory definitely lost from the program's own code.
#   Memcheck.sh PROGRAM XWIN
set -u
REAL=$1 XWIN=$2
. "$(dirname "$0")/ending.sh"
log="$work/memcheck.log"
wrapper="$work/valgrind"
cat >"$wrapper" <<END
#!/bin/sh
exec valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite --num-callers=40 \
    --log-file="$log" "$REAL"
END
chmod +x "$wrapper"
PROGRAM=$wrapper
. "$(dirname "$0")/x11.sh"

for board in 1 2 3; do
    wait_colour $board 3 3 "$red"
    xdotool mousemove --window "$window" "$(cell_x $board 2)" "$(cell_y $board 4)" click 1
    wait_colour $board 2 4 "$red"
done
echo "played a move on each board"
printf 'a line to paste\nand another\n' >"$work/paste"
spawn owner xclip -quiet -selection clipboard -i "$work/paste" 2>/dev/null
sleep 0.5
xdotool mousemove --window "$window" $(place memo) click 1 key ctrl+End ctrl+v
settle
xdotool mousemove --window "$window" $(place reset 2) click 1
wait_colour 2 2 4 "$silver"
echo "pasted, and reset the shape board"
close_and_expect_status_0

cp "$log" memcheck.log
invalid=$(grep -c "Invalid \(read\|write\)" "$log")
# The loss records of definitely lost blocks whose allocation passed through our code.
ours=$(awk '/definitely lost in loss record/ { record = 1; text = $0 "\n"; next }
            record && /^==[0-9]+== *$/ { if (text ~ /ludrix|\/(toolkit|forms|app)\//) { print text; n++ } record = 0; next }
            record { text = text $0 "\n" }
            END { exit n > 0 }' "$log")
found=$?
grep -A4 "LEAK SUMMARY\|ERROR SUMMARY" "$log" | sed 's/^==[0-9]*== //'
[ "$invalid" -eq 0 ] || fail "$invalid invalid reads or writes: see memcheck.log"
[ $found -eq 0 ] || fail "memory definitely lost from the program's code: $ours"
echo "memcheck: no invalid read or write, nothing definitely lost from the program's code (memcheck.log)"
