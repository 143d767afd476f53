#!/bin/bash
# The memo pastes the clipboard of the display its window is on: given -display, not the
# one DISPLAY names. And on a display that refuses the program a second connection, the
# program says so in one line and pastes through Qt's clipboard instead.
#   PasteOnItsDisplay.sh PROGRAM XWIN XOWNER
set -u
PROGRAM=$1 XWIN=$2 XOWNER=$3
. "$(dirname "$0")/x11.sh"
"$XWIN" close "$window"
wait $app

owners=()
at_end 'kill -9 "${owners[@]}"'
# xserver NAME ARGS...: another Xvfb, its display in the variable NAME.
xserver() {
    local name=$1 file="$work/display.$1"
    shift
    start_xvfb "server_$name" "$file" -screen 0 1024x768x24 "$@"
    printf -v "$name" ':%s' "$(cat "$file")"
}
# on DISPLAY ARGS...: the program on that display, DISPLAY set to another.
on() {
    local shown=$1
    shift
    QT_QPA_PLATFORM=xcb spawn app "$@" "$PROGRAM" -display "$shown" >"$work/app.out" 2>"$work/app.log"
    window=$(DISPLAY=$shown timeout 20 xdotool search --sync --all --onlyvisible --pid $app --name '^3 Ludrix styles - Reversi$' |
        head -n 1)
    [ -n "$window" ] || fail "the window did not come up on $shown: $(cat "$work/app.log")"
}
# own DISPLAY TEXT: xclip owns that display's clipboard with TEXT.
own() {
    printf '%s' "$2" | DISPLAY=$1 xclip -quiet -selection clipboard -i 2>/dev/null &
    owners+=($!)
    for _ in $(seq 100); do [ "$(DISPLAY=$1 xclip -o -selection clipboard 2>/dev/null)" = "$2" ] && return; sleep 0.05; done
    fail "xclip did not take the clipboard of $1"
}
# The memo's text on that display, through the primary selection selecting all gives the program.
memo_text() {
    DISPLAY=$1 "$XWIN" ping "$window" || fail "the program did not answer"
    DISPLAY=$1 xdotool mousemove --window "$window" $(place memo) click 1 key ctrl+a
    DISPLAY=$1 "$XWIN" ping "$window" || fail "the program did not answer"
    DISPLAY=$1 xclip -o -selection primary 2>/dev/null
}
empty_memo() { DISPLAY=$1 xdotool mousemove --window "$window" $(place memo) click 1 key ctrl+a Delete; }

xserver other
on "$DISPLAY" env DISPLAY="$other"
own "$DISPLAY" "the clipboard of the window's display"
own "$other" "the clipboard of the display DISPLAY names"
empty_memo "$DISPLAY"
DISPLAY=$DISPLAY xdotool key ctrl+v
for _ in $(seq 100); do got=$(memo_text "$DISPLAY"); [ -n "$got" ] && break; sleep 0.1; done
[ "$got" = "the clipboard of the window's display" ] || fail "-display $DISPLAY with DISPLAY=$other pasted: $got"
echo "-display $DISPLAY with DISPLAY=$other: the window's display's clipboard pasted"
DISPLAY=$DISPLAY "$XWIN" close "$window"
wait $app || fail "the program exited with status $?: $(cat "$work/app.log")"

# Every connection the server has left is taken before the memo's first paste, which opens
# the second connection.
xserver crowded -maxclients 64
on "$crowded" env
own "$crowded" "pasted through Qt's clipboard"
empty_memo "$crowded"
DISPLAY=$crowded "$XWIN" ping "$window" || fail "the program did not answer"
DISPLAY=$crowded timeout 60 "$XOWNER" crowd "$window" Control_L+v >"$work/crowd" || fail "the crowd did not type: $(cat "$work/crowd"); the program said: $(cat "$work/app.log")"
said=$(cat "$work/app.log")
[ "$said" = "ludrix-reversi: cannot open a second connection to the display $crowded; pastes go through Qt's clipboard, which waits for its owner" ] ||
    fail "with no connection left, the program said: $said"
got=$(memo_text "$crowded")
[ "$got" = "pasted through Qt's clipboard" ] || fail "with no connection left, the memo pasted: $got"
echo "with no connection left ($(head -n 1 "$work/crowd")): one line, and Qt's clipboard pasted"
# And so do the menu and the middle button, without another word.
empty_memo "$crowded"
DISPLAY=$crowded xdotool mousemove --window "$window" $(place memo) click 3
DISPLAY=$crowded "$XWIN" ping "$window" || fail "the program did not answer"
DISPLAY=$crowded xdotool key p
got=$(memo_text "$crowded")
[ "$got" = "pasted through Qt's clipboard" ] || fail "the menu's Paste with no connection left pasted: $got"
[ "$(grep -c . "$work/app.log")" -eq 1 ] || fail "the program said more: $(cat "$work/app.log")"
echo "the menu's Paste too, without another line"
DISPLAY=$crowded "$XWIN" close "$window"
wait $app || fail "the program exited with status $?: $(cat "$work/app.log")"
echo "closed: exit status 0"
