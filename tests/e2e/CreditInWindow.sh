#!/bin/bash
# The credit line clicked on the real program, with the desktop's opener a stand-in: from the
# build tree and from an install into a staging folder (another prefix, a space in its path)
# the program hands it the file:// address of its page, there; also when the opener is in a
# PATH folder with a space in its name, beside a program named as the folder's first word.
# A copy of the program with no page beside it hands over nothing, says why in one line,
# and its window stays as it was.
#   CreditInWindow.sh PROGRAM XWIN BUILD_DIR
set -u
PROGRAM=$1 XWIN=$2 BUILD=$3
. "$(dirname "$0")/x11.sh"

# What the window shows once it has painted all it was going to: the same picture twice.
steady_shot() {
    "$XWIN" shot "$window" "$1"
    for _ in $(seq 50); do
        settle
        "$XWIN" shot "$window" "$work/again.png"
        cmp -s "$1" "$work/again.png" && return
        mv "$work/again.png" "$1"
    done
    fail "the window kept changing"
}

# With no window manager, the window is active only once it has the keyboard: before the
# click, so that the click is all that could change it.
click_credit() {
    wait_colour 1 3 3 "$red"
    xdotool windowfocus --sync "$window" mousemove --window "$window" $(place credit)
    steady_shot "$work/before.png"
    xdotool click 1
    settle
}

# expect_page FOLDER: the opener was given one address, of an HTML page inside FOLDER.
expect_page() {
    for _ in $(seq 100); do [ -f "$work/opened" ] && break; sleep 0.05; done
    [ -f "$work/opened" ] || fail "nothing reached the opener; the program said: $(cat "$work/app.log")"
    local address path
    address=$(cat "$work/opened")
    rm "$work/opened"
    [[ $address == file:///*.html ]] || fail "the opener was given \"$address\", not one page's file:// address"
    path=${address#file://}
    path=$(printf '%b' "${path//%/\\x}")
    [ -f "$path" ] || fail "the opener was given $address: no such file"
    [[ $(realpath "$path") == "$(realpath "$1")"/* ]] || fail "the opener was given $address, not a page in $1"
    grep -q '<title>Ludrix Reversi - how to play</title>' "$path" || fail "$path is not the program's page"
    [ ! -s "$work/app.log" ] || fail "the program said: $(cat "$work/app.log")"
    echo "the opener was given $address"
}

click_credit
expect_page "$BUILD"
close_and_expect_status_0

# The opener in "$work/path with space", and a decoy at "$work/path" that must not run.
mkdir "$work/path with space"
cp "$work/bin/xdg-open" "$work/path with space/"
printf '#!/bin/sh\necho "$0 $*" >"%s"\n' "$work/decoy" >"$work/path"
chmod +x "$work/path"
PATH="$work/path with space:$PATH" start_program
click_credit
expect_page "$BUILD"
[ ! -e "$work/decoy" ] || fail "another program ran in the opener's place: $(cat "$work/decoy")"
close_and_expect_status_0

stage="$work/stage with a space"
DESTDIR="$stage" cmake --install "$BUILD" --prefix /opt/elsewhere >/dev/null || fail "cmake --install failed"
# Wherever the install puts programs.
installed=$(find "$stage/opt/elsewhere" -type f -name ludrix-reversi)
[ -x "$installed" ] || fail "the install has no program: $installed"
start_program "$installed"
click_credit
expect_page "$stage"
close_and_expect_status_0

mkdir -p "$work/lone/bin"
cp "$PROGRAM" "$work/lone/bin/"
start_program "$work/lone/bin/ludrix-reversi"
click_credit
for _ in $(seq 100); do [ -s "$work/app.log" ] && break; sleep 0.05; done
steady_shot "$work/after.png"
said=$(cat "$work/app.log")
[ "$said" = "ludrix-reversi: the page how-to-play.html is not installed in $work/lone/share/ludrix-reversi" ] ||
    fail "without its page the program said: $said"
cmp -s "$work/before.png" "$work/after.png" || fail "without its page the window changed on the click"
[ ! -e "$work/opened" ] || fail "without its page the opener was given $(cat "$work/opened")"
echo "without its page: $said"
close_and_expect_status_0
