#!/bin/bash
# Where the desktop is thin or rough, the window still comes up, is laid out and plays, and
# what is missing gets at most one line on stderr: without the Liberation fonts, with a
# read-only home, with no runtime directory, in Turkish and Arabic locales, with no session
# bus (and none is started and left behind), and with stderr a pipe nobody reads. A screen
# of 8 bits a pixel is refused in one line, with status 1.
#   ThinDesktop.sh PROGRAM XWIN
set -u
PROGRAM=$1 XWIN=$2
. "$(dirname "$0")/x11.sh"
kill $app; wait $app 2>/dev/null

# Plays a move on each board, reads it back, and closes the window; the program must have
# said at most one line.
plays() {
    local what=$1
    for board in 1 2 3; do
        wait_colour $board 3 3 "$red"
        xdotool mousemove --window "$window" "$(cell_x $board 2)" "$(cell_y $board 4)" click 1
        wait_colour $board 2 4 "$red"
        wait_colour $board 3 4 "$red"
    done
    [ "$(wc -l <"$work/app.log")" -le 1 ] || fail "$what, the program said: $(cat "$work/app.log")"
    close_and_expect_status_0 >/dev/null
    echo "$what: it played on each board$([ -s "$work/app.log" ] && echo "; it said: $(cat "$work/app.log")")"
}
run_with() {
    local what=$1; shift
    ( own_ending; export "$@"; start_program; plays "$what" ) || exit 1
}

# Fontconfig as the system has it, the Liberation faces taken away.
cat >"$work/fonts.conf" <<END
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <selectfont><rejectfont><glob>*/liberation*</glob></rejectfont></selectfont>
</fontconfig>
END
FONTCONFIG_FILE="$work/fonts.conf" fc-list | grep -qi liberation && fail "the fonts are not hidden"
run_with "without the Liberation fonts" FONTCONFIG_FILE="$work/fonts.conf"

mkdir -m 555 "$work/home"
run_with "with a read-only home" HOME="$work/home" XDG_CONFIG_HOME= XDG_CACHE_HOME= XDG_DATA_HOME=
( own_ending; unset XDG_RUNTIME_DIR; start_program; plays "with no runtime directory" ) || exit 1
run_with "in tr_TR.UTF-8" LC_ALL=tr_TR.UTF-8 LANG=tr_TR.UTF-8 TITLE="3 Ludrix tarzı – Reversi"
run_with "in ar_EG.UTF-8" LC_ALL=ar_EG.UTF-8 LANG=ar_EG.UTF-8

# No session bus: nothing is started for this display and left behind.
( own_ending; unset DBUS_SESSION_BUS_ADDRESS; start_program; plays "with no session bus" ) || exit 1
for p in $(pgrep -x dbus-launch; pgrep -x dbus-daemon); do
    tr '\0' '\n' 2>/dev/null </proc/$p/environ | grep -qx "DISPLAY=$DISPLAY" &&
        fail "a $(cat /proc/$p/comm) was started for the program and left: $(tr '\0' ' ' </proc/$p/cmdline)"
done
echo "with no session bus: no bus was started"

# Stderr a pipe whose reader has gone: a line written later (a click on the credit line of a
# copy with no page beside it) ends nothing.
mkdir -p "$work/lone/bin"
cp "$PROGRAM" "$work/lone/bin/"
mkfifo "$work/stderr"
exec 4<>"$work/stderr"
QT_QPA_PLATFORM=xcb spawn app "$work/lone/bin/ludrix-reversi" >/dev/null 2>"$work/stderr" 4<&-
exec 4<&-
window=$(timeout 20 xdotool search --sync --all --onlyvisible --pid $app --name '^3 Ludrix styles - Reversi$' | head -n 1)
[ -n "$window" ] || fail "the window did not come up with stderr a pipe"
xdotool windowfocus --sync "$window" mousemove --window "$window" $(place credit) click 1
settle
: >"$work/app.log"
plays "with stderr a pipe nobody reads, after a line written to it"

# A screen of 8 bits a pixel.
start_xvfb xvfb8 "$work/display8" -screen 0 1024x768x8
DISPLAY=":$(cat "$work/display8")" QT_QPA_PLATFORM=xcb timeout 20 "$PROGRAM" >/dev/null 2>"$work/app.log"
status=$?
said=$(cat "$work/app.log")
[ $status -eq 1 ] && [ "$said" = "ludrix-reversi: the screen has 8 bits a pixel; the window needs 16 or more" ] ||
    fail "on an 8-bit screen the program ended with $status and said: $(head -c 500 "$work/app.log")"
echo "on an 8-bit screen: $said"
