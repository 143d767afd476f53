# What the end-to-end tests share: an X server with no window manager, the program in it,
# the boards' cells in window coordinates, the screen read back, and a polite close.
# Sourced with PROGRAM and XWIN set; DEPTH (24 by default) is the screen's bits a pixel;
# WM=openbox puts a small window manager on the screen, with no mouse or key bindings of its
# own: none that grabs a click on its way to the window.

. "$(dirname "${BASH_SOURCE[0]}")/ending.sh"
# Qt keeps its runtime files where the session says, as on a desktop.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

start_xvfb xvfb "$work/display" -screen 0 "1024x768x${DEPTH:-24}"
export DISPLAY=":$(cat "$work/display")"
if [ "${WM:-}" = openbox ]; then
    cat >"$work/openbox.xml" <<END
<?xml version="1.0"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <mouse></mouse>
  <keyboard></keyboard>
</openbox_config>
END
    spawn wm openbox --sm-disable --config-file "$work/openbox.xml" >"$work/wm.log" 2>&1
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        kill -0 $wm 2>/dev/null || break
        sleep 0.05
    done
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || fail "openbox did not start: $(cat "$work/wm.log")"
fi

# The desktop's opener, where the program looks for it: a stand-in that opens nothing and
# writes down the addresses it was given, whole, in $work/opened.
mkdir "$work/bin"
cat >"$work/bin/xdg-open" <<END
#!/bin/sh
printf '%s\n' "\$@" >"$work/opening" && mv "$work/opening" "$work/opened"
END
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"

# Starts the program (PROGRAM, or the one given) and finds its window by its process and its
# title (TITLE, the English one unless set), so that no other program's window is taken for
# it; what it writes on stderr goes to $work/app.log.
start_program() {
    QT_QPA_PLATFORM=xcb spawn app "${1:-$PROGRAM}" >"$work/app.out" 2>"$work/app.log"
    window=$(timeout 20 xdotool search --sync --all --onlyvisible --pid $app --name "^${TITLE:-3 Ludrix styles - Reversi}\$" |
        head -n 1)
    [ -n "$window" ] || fail "the window did not come up: $(cat "$work/app.log")"
}
start_program

red="255 0 0"; blue="0 0 255"; silver="192 192 192"

# Centre of cell (col, row) in window coordinates; board 1 is the panels, 2 the shapes,
# 3 the grid. The window's map is the tests' own, read through xwin.
cell_x() { local p; p=$("$XWIN" place cell "$1" "$2" 0) && echo "${p% *}"; }
cell_y() { local p; p=$("$XWIN" place cell "$1" 0 "$2") && echo "${p#* }"; }
# Returns once the program has handled all input sent so far.
settle() { "$XWIN" ping "$window" || fail "the program did not answer within 10 s"; }
# The centre of a part: "reset 2", "memo", "credit".
place() { "$XWIN" place "$@"; }
colour_at() { "$XWIN" pixel "$window" "$(cell_x "$1" "$2")" "$(cell_y "$1" "$3")"; }
wait_colour() {  # board col row "R G B": polls until the screen shows it
    for _ in $(seq 100); do [ "$(colour_at "$1" "$2" "$3")" = "$4" ] && return 0; sleep 0.05; done
    fail "board $1 cell $2,$3 shows $(colour_at "$1" "$2" "$3"), not $4"
}
# Each board's 64 cell centres, row by row, asked of the map once: a picture is then one
# read of the screen, however often a test polls it.
board_points=()
for board in 1 2 3; do
    xs=() ys=()
    for i in 0 1 2 3 4 5 6 7; do xs+=("$(cell_x $board $i)"); ys+=("$(cell_y $board $i)"); done
    points=()
    for row in 0 1 2 3 4 5 6 7; do for col in 0 1 2 3 4 5 6 7; do points+=("${xs[col]}" "${ys[row]}"); done; done
    board_points[board]="${points[*]}"
done
# A board as the screen shows it, one row a line: R red, B blue, . anything else.
board_picture() {
    # shellcheck disable=SC2086
    "$XWIN" pixel "$window" ${board_points[$1]} |
        sed -e "s/^$red\$/R/" -e "s/^$blue\$/B/" -e '/^[RB]$/!s/.*/./' | paste -sd '' | fold -w 8
}

close_and_expect_status_0() {
    "$XWIN" close "$window"
    for _ in $(seq 100); do kill -0 $app 2>/dev/null || break; sleep 0.05; done
    kill -0 $app 2>/dev/null && fail "the program did not end when its window was closed"
    wait $app
    local status=$?
    [ $status -eq 0 ] || fail "the program exited with status $status: $(cat "$work/app.log")"
    echo "closed: exit status 0"
}
