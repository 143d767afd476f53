#!/bin/bash
# Pastes and drops from owners that make a window wait: one that never answers, ones that
# answer 3 s and 10 s late, one that sends pieces for ever, one that loses the clipboard to
# another client mid-paste, one that offers 20,000 targets, one that offers 200 MB, the last
# two pasted by a screen reader's PasteText too, and drag sources that never answer or offer
# 200 MB. Throughout, the window must handle a click within 100 ms, the right text must
# land, and the program's peak memory must stay far below what 200 MB of text would take.
#   InX11.sh --atspi PasteFromOwners.sh PROGRAM XWIN XOWNER
# The 100 ms are the window's own: xwin answer reads them off the X server's clock, from the
# press to Qt's note of it on the window, so a slow test client does not count. Every other
# wait here is a generous bound, not a measure.
set -u
PROGRAM=$1 XWIN=$2 XOWNER=$3
# Built with the address sanitizer, the program keeps what it frees aside up to 256 MB; a
# little keeps its memory a measure of what it holds.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=4"
# What a flood of calls leaves held is the program's allocator's to give back; the sanitizer's
# allocator keeps what it frees in lists of its own, and is not held to that bound.
sanitized=false
ldd "$PROGRAM" | grep -q libasan && sanitized=true
. "$(dirname "$0")/x11.sh"
wait_colour 1 3 3 "$red"
peak() { awk '/^VmHWM/ { print int($2 / 1024) }' "/proc/$app/status"; }
started=$(peak)

limit=32767
owner=
at_end 'kill -9 $owner'
memo=$(place memo)

# owner ARGS...: an xowner of its own, its lines in $work/owner; returns once it is ready.
owner() {
    [ -n "$owner" ] && kill -9 $owner 2>/dev/null && wait $owner 2>/dev/null
    : >"$work/owner"
    "$XOWNER" "$@" >"$work/owner" 2>&1 &
    owner=$!
    said ready 20 || fail "xowner $* did not start: $(cat "$work/owner")"
}
# said LINE SECONDS: whether the owner says a line starting with LINE within SECONDS.
said() {
    for _ in $(seq $(($2 * 20))); do grep -q "^$1" "$work/owner" && return 0; sleep 0.05; done
    return 1
}

# The memo's text, read through the primary selection that selecting all gives the program;
# an empty memo selects nothing, and the selection is then nobody's.
memo_text() {
    settle
    "$XWIN" disown primary
    xdotool mousemove --window "$window" $memo click 1 key ctrl+a
    settle
    xclip -o -selection primary 2>/dev/null
}
empty_memo() { xdotool mousemove --window "$window" $memo click 1 key ctrl+a Delete; settle; }
# wait_memo TEXT SECONDS: until the memo holds TEXT, within SECONDS.
wait_memo() {
    local got end=$((SECONDS + $2))
    while :; do
        got=$(memo_text)
        [ "$got" = "$1" ] && return
        [ $SECONDS -gt $end ] && fail "$case: the memo holds ${#got} characters (${got:0:40}...), not ${#1}"
        sleep 0.2
    done
}

# Clicks the memo three times while a paste is on its way; each must be handled in 100 ms.
responsive() {
    local took most=0
    for _ in 1 2 3; do
        took=$("$XWIN" answer "$window" $memo) || fail "$case: $took"
        [ "$took" -le 100 ] || fail "$case: a click waited $took ms for the window"
        [ "$took" -gt $most ] && most=$took
        sleep 0.3
    done
    echo "$case: clicks handled within $most ms while the text was on its way"
    grep -q "^ended" "$work/owner" && echo "$case: (the transfer had ended before the last click)"
}

# The memo fills with as much of a large text as it keeps, the window answering clicks while
# the rest is on its way, and the owner's transfer is ended.
fills_and_ends() {
    wait_memo "$large" 60
    responsive
    said ended 90 || fail "$case: the transfer was not ended: $(cat "$work/owner")"
    echo "$case: the memo filled, and the transfer was ended ($(grep ^ended "$work/owner"))"
}

paste_by() {
    case $1 in
    ctrl+v) xdotool key ctrl+v ;;
    PasteText) timeout 60 /usr/bin/python3 "$(dirname "$0")/atspi_paste.py" $app || fail "$case: PasteText failed" ;;
    esac
}

text="Pasted from an owner that made the window wait"
large=$(head -c $limit /dev/zero | tr '\0' 'x')
drop_at=$(place memo)

# The windows the program's pastes wait on: one a paste, nameless, 1 x 1.
requestors() { xwininfo -root -children | grep -c '^ *0x[0-9a-f]* (has no name): ()  1x1+0+0 '; }
case="an owner that goes while it is asked"
empty_memo
waiting=$(requestors)
owner clipboard silent "$text"
xdotool key ctrl+v
said asked 20 || fail "$case: the paste asked nothing"
[ "$(requestors)" -gt "$waiting" ] || fail "$case: no window of the program's waits for the answer"
kill -9 $owner && wait $owner 2>/dev/null
owner=
for _ in $(seq 100); do [ "$(requestors)" -le "$waiting" ] && break; sleep 0.05; done
[ "$(requestors)" -le "$waiting" ] || fail "$case: the paste still waits for an owner that has gone"
[ ! -s "$work/app.log" ] && [ -z "$(memo_text)" ] || fail "$case: the program said: $(cat "$work/app.log")"
echo "$case: the paste ended at once, nothing pasted and nothing said"

# A text with a NUL and other control characters: the memo keeps what it can show, a carriage
# return as a line break, and a client of the accessibility bus reads the same characters.
case="a text with a NUL and other control characters"
empty_memo
printf 'ab\000cd\001ef\r\ngh\rij\177kl\tm' >"$work/controls"
"$XWIN" disown clipboard
xclip -quiet -selection clipboard -i "$work/controls" 2>/dev/null &
ending_add $!
for _ in $(seq 100); do [ "$(xclip -o -selection clipboard 2>/dev/null | wc -c)" -gt 0 ] && break; sleep 0.05; done
xdotool key ctrl+v
shown=$(printf 'abcdef\ngh\nij\177kl\tm' | tr -d '\177')
wait_memo "$shown" 20
read_by_client=$(/usr/bin/python3 "$(dirname "$0")/atspi_paste.py" $app read) || fail "$case: the client could not read the memo"
[ "$read_by_client" = "${#shown}"$'\n'"$shown" ] || fail "$case: a client reads: $(printf %s "$read_by_client" | od -c | head -5)"
echo "$case: the memo and a client both hold the ${#shown} characters it can show"

case="owners that never answer, pasted from 6 times by the middle button and 10 by Ctrl+V"
empty_memo
"$XOWNER" primary silent "$text" >"$work/primary" 2>&1 &
primary=$!
ending_add $primary
for _ in $(seq 100); do grep -q ready "$work/primary" && break; sleep 0.05; done
owner clipboard silent "$text"
xdotool mousemove --window "$window" $memo click --repeat 6 --delay 0 2 key --repeat 10 --delay 0 ctrl+v
said asked 10 || fail "$case: the paste asked nothing"
responsive
[ "$(grep -c asked "$work/owner")" -eq 10 ] && [ "$(grep -c asked "$work/primary")" -eq 6 ] ||
    fail "$case: the owners were asked $(grep -c asked "$work/owner") and $(grep -c asked "$work/primary") times"
# With as many waiting as may wait, a screen reader's 20,000 pastes more, sent without
# waiting, are each refused at once, and the program holds no more for them; a key's paste
# is refused without a word; the window answers throughout.
case="20,000 pastes by PasteText while 16 wait"
rss() { awk '/^VmRSS/ { print $2 }' "/proc/$app/status"; }
before=$(rss)
APP_PID=$app /usr/bin/python3 "$(dirname "$0")/atspi_flood.py" $app 20000 >"$work/flood" 2>&1 &
flood=$!
ending_add $flood
# The window goes on handling clicks; how long one waits while Qt hands the calls to the
# bridge one by one is shown, not held to a bound.
for _ in 1 2 3; do
    took=$("$XWIN" answer "$window" $memo) || fail "$case: $took"
    [ "$took" -gt "${most:-0}" ] && most=$took
    sleep 0.1
done
wait $flood || fail "$case: the client failed: $(cat "$work/flood")"
[ "$(cat "$work/flood")" = "0 taken, 20000 refused" ] || fail "$case: the calls were answered: $(cat "$work/flood")"
# Once the calls stop, what they held goes back within a moment.
for _ in $(seq 40); do settle; grown=$(($(rss) - before)); [ $grown -le 2048 ] && break; sleep 0.05; done
$sanitized || [ $grown -le 2048 ] || fail "$case: the program holds $grown kB more"
xdotool key ctrl+v
settle
[ "$(grep -c asked "$work/owner")" -eq 10 ] || fail "$case: a paste beyond the bound asked the owner"
echo "$case: each refused at once, $grown kB more held; a click waited up to $most ms meanwhile"
# The pastes that do not come are given up with one line that counts those refused, and
# nothing lands.
case="owners that never answer"
for _ in $(seq 1800); do grep -q "nothing was pasted" "$work/app.log" && break; sleep 0.05; done
[ "$(grep -c . "$work/app.log")" -eq 1 ] && grep -q "^ludrix-reversi: nothing was pasted: the program that holds the text did not hand it over within 30 seconds, and 20001 more pastes were refused while they waited$" "$work/app.log" ||
    fail "$case: the program said: $(cat "$work/app.log")"
[ -z "$(memo_text)" ] || fail "$case: something was pasted"
echo "$case: given up in one line, nothing pasted"
kill -9 $primary

for late in 3 10; do
    case="an owner that answers $late s late"
    empty_memo
    owner clipboard late $late "$text"
    xdotool key ctrl+v
    said asked 20 || fail "$case: the paste asked nothing"
    responsive
    wait_memo "$text" 60
    echo "$case: its text landed"
done

# The memo edited while the text is on its way: the text goes where the paste was asked,
# moved along by the edit, and the cursor, moved meanwhile, stays where it was put.
case="an owner that answers 3 s late, the memo edited meanwhile"
empty_memo
owner clipboard late 3 "$text"
xdotool type "ab"
xdotool key ctrl+v
said asked 20 || fail "$case: the paste asked nothing"
xdotool key Home type "X"
wait_memo "Xab$text" 60
xdotool key End Home type "Y"
wait_memo "YXab$text" 60
echo "$case: the text landed where it was asked, and the cursor stayed"

case="an owner that sends pieces for ever"
empty_memo
owner clipboard endless
xdotool key ctrl+v
# Once the memo is full (laying out 32,767 characters takes the window a while), while the
# rest is on its way.
fills_and_ends

case="an owner that loses the clipboard mid-paste"
empty_memo
owner clipboard handover "from the first owner" "from the second owner"
xdotool key ctrl+v
said taken 20 || fail "$case: the second owner did not take the clipboard"
responsive
# Each paste gets its own owner's answer: the second owner's first, at the place both were
# asked, then the first owner's late one.
xdotool key ctrl+v
wait_memo "from the second ownerfrom the first owner" 60
echo "$case: each paste got the text of the owner it asked"

case="an owner of 20,000 targets"
empty_memo
owner clipboard targets 20000 "$text"
xdotool key ctrl+v
responsive
wait_memo "$text" 60
echo "$case: its text landed"

for route in ctrl+v PasteText; do
    case="an owner of 200 MB, pasted by $route"
    empty_memo
    owner clipboard huge $((200 * 1024 * 1024))
    paste_by $route
    fills_and_ends
done

case="an owner that answers 3 s late, pasted by PasteText"
empty_memo
owner clipboard late 3 "$text"
paste_by PasteText
said asked 20 || fail "$case: the paste asked nothing"
responsive
wait_memo "$text" 60
echo "$case: its text landed"

case="a drag source that never answers"
empty_memo
owner drop "$window" $drop_at silent "$text"
# The drop is over for its source at once, though its text never comes.
said finished 20 || fail "$case: the drop did not finish: $(cat "$work/owner")"
responsive
[ -z "$(memo_text)" ] || fail "$case: something was dropped"
echo "$case: the drop finished at once, and the window goes on"

case="a drag source of 200 MB"
empty_memo
owner drop "$window" $drop_at huge $((200 * 1024 * 1024))
fills_and_ends

case="a drag source of a line"
empty_memo
owner drop "$window" $drop_at text "$text"
wait_memo "$text" 60
echo "$case: its text landed"

# 200 MB read whole would add some 600 MB at the least.
grown=$(($(peak) - started))
[ $grown -lt 100 ] || fail "the program's peak memory grew by $grown MB"
echo "the program's peak memory: $(peak) MB, $grown MB over its peak at the start"
kill -9 $owner 2>/dev/null
close_and_expect_status_0
