#!/bin/bash
# Every way of pasting into the memo, from every kind of source the desktop can hand over:
# nothing owning the clipboard or the selection, an owner with nothing in it, an owner that
# has gone, an image, a line of text, a text far larger than the memo holds, and an owner
# that does not answer until after the window has gone on, whose text then lands. The program
# must live through each, paste text by every route, hold no more than the memo's limit, and
# not wait for an owner that does not answer.
#   PasteInWindow.sh PROGRAM XWIN
set -u
PROGRAM=$1 XWIN=$2
. "$(dirname "$0")/x11.sh"
wait_colour 1 3 3 "$red"

limit=32767
owners=()
at_end 'kill -9 "${owners[@]}"'
memo=$(place memo)

# own SELECTION KIND [FILE]: a client that owns the selection (clipboard or primary) with
# the file's bytes, of the given kind ("text" or "image"); or no owner at all ("none"); or
# an owner of the file's text that is killed ("gone").
own() {
    kill -9 "${owners[@]}" 2>/dev/null && wait "${owners[@]}" 2>/dev/null
    owners=()
    # Whoever owned it before must not answer for the new owner.
    "$XWIN" disown "$1"
    case $2 in
    none) return ;;
    text) xclip -quiet -selection "$1" -i "$3" 2>/dev/null & ;;
    image) xclip -quiet -selection "$1" -t image/png -i "$3" 2>/dev/null & ;;
    gone)
        xclip -quiet -selection "$1" -i "$3" 2>/dev/null &
        wait_owned "$1"
        kill -9 $! && wait $! 2>/dev/null
        return ;;
    esac
    owners+=($!)
    wait_owned "$1"
    # An owner that never answers, until it is let go on again.
    [ "${4:-}" = stopped ] && kill -STOP $!
}
wait_owned() {
    for _ in $(seq 100); do xclip -o -selection "$1" -t TARGETS >/dev/null 2>&1 && return; sleep 0.02; done
    fail "xclip did not take the $1 selection"
}

# Returns once the program has handled all input sent so far; fails after $bound seconds.
bound=10
settle() { timeout $bound "$XWIN" ping "$window" || fail "the program did not answer within $bound s"; }

alive() { kill -0 $app 2>/dev/null || { wait $app; fail "the program died ($?) on: $*; $(cat "$work/app.log")"; }; }

# The memo's whole text, copied out of it through the clipboard; empty when it holds none.
memo_text() {
    settle
    own clipboard none
    xdotool mousemove --window "$window" $memo click 1 key ctrl+a ctrl+c
    settle
    xclip -o -selection clipboard 2>/dev/null
}

# Waits until the memo holds that many characters, read through the primary selection, which
# selecting all gives the program, so that the clipboard's owner stays.
wait_memo_length() {
    local got
    for _ in $(seq 200); do
        settle
        xdotool mousemove --window "$window" $memo click 1 key ctrl+a
        settle
        got=$(xclip -o -selection primary 2>/dev/null)
        [ ${#got} -eq "$1" ] && return
        sleep 0.05
    done
    fail "the memo holds ${#got} characters, not $1"
}

# Selecting all makes the program the owner of the primary selection: before the source
# takes it over.
empty_memo() { xdotool mousemove --window "$window" $memo click 1 key ctrl+a Delete; settle; }

paste_by() {
    case $1 in
    ctrl+v | shift+Insert) xdotool key "$1" ;;
    middle) xdotool mousemove --window "$window" $memo click 2 ;;
    # The memo's own menu: Paste is its P; a disabled Paste leaves the menu open for Escape.
    menu)
        xdotool mousemove --window "$window" $memo click 3
        settle
        xdotool key p
        settle
        xdotool key Escape ;;
    esac
}

printf 'Pasted by %s\n' "every route" >"$work/text"
printf 'P\x89NG' >"$work/image"  # what matters is the kind, not the picture
head -c $((20 * 1024 * 1024)) /dev/zero | tr '\0' 'x' >"$work/large"
: >"$work/empty"

for route in ctrl+v shift+Insert middle menu; do
    selection=clipboard
    [ $route = middle ] && selection=primary
    for source in none empty gone image text large stopped; do
        empty_memo
        case $source in
        none) own $selection none ;;
        empty) own $selection text "$work/empty" ;;
        gone) own $selection gone "$work/text" ;;
        image) own $selection image "$work/image" ;;
        stopped) own $selection text "$work/text" stopped ;;
        *) own $selection text "$work/$source" ;;
        esac
        if [ $source = stopped ]; then
            # Each step answers within the 5 s a window manager waits for a ping; the owner's
            # answer, once it comes, is pasted.
            bound=5
            paste_by $route
            settle
            bound=10
            kill -CONT "${owners[@]}"
            for _ in $(seq 100); do [ -n "$(memo_text)" ] && break; sleep 0.1; done
        else
            paste_by $route
        fi
        alive "$source $selection pasted by $route"
        got=$(memo_text)
        case $source in
        text | stopped) want=$(cat "$work/text") ;;
        large) want=$(head -c $limit "$work/large") ;;
        *) want="" ;;
        esac
        [ "$got" = "$want" ] || fail "$source $selection pasted by $route: the memo holds ${#got} characters (${got:0:40}...), not ${#want}"
        echo "$route, $source $selection: memo holds ${#got} characters"
    done
done

# One owner of a large text, pasted from twice: the part the memo did not read the first
# time does not keep the owner from answering the second.
empty_memo
own clipboard text "$work/large"
paste_by ctrl+v
wait_memo_length $limit
empty_memo
kill -0 "${owners[@]}" || fail "the owner of a large text died on the memo's first paste"
paste_by ctrl+v
wait_memo_length $limit
got=$(memo_text)
[ ${#got} -eq $limit ] || fail "the second paste from one owner of a large text gave ${#got} characters"
echo "the second paste from one owner of a large text: memo holds ${#got} characters"

# Full to the limit, typing adds nothing.
empty_memo
own clipboard text "$work/large"
paste_by ctrl+v
xdotool type --delay 0 "more"
got=$(memo_text)
[ ${#got} -eq $limit ] || fail "typing into a full memo left ${#got} characters"
echo "typing into a full memo adds nothing"
close_and_expect_status_0
