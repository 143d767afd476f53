#!/bin/bash
# Where the program can start and where it cannot. Without a window system it can reach, or
# with a scale the window cannot take, it says so in one line and exits with status 1; on
# the offscreen platform, and on Wayland with no X display at all, it comes up and runs.
#   StartUp.sh PROGRAM
set -u
PROGRAM=$1
. "$(dirname "$0")/ending.sh"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_SESSION_TYPE

# refused "ENV..." "LINE" [ARGUMENTS...]: started with ENV and ARGUMENTS, the program must
# print one line that matches the pattern LINE, and exit 1.
refused() {
    env $1 "$PROGRAM" "${@:3}" >"$work/out" 2>"$work/err"
    local status=$? said
    said=$(cat "$work/err")
    [ $status -eq 1 ] || fail "with $1 the program exited with $status: $said"
    [ "$(wc -l <"$work/err")" -eq 1 ] && [[ $said == $2 ]] || fail "with $1 the program said: $said"
    echo "with ${1:-no display}: $said"
}
refused "" "ludrix-reversi: cannot open the display; set DISPLAY or WAYLAND_DISPLAY"
refused "DISPLAY=:999" "ludrix-reversi: cannot open the display :999"
refused "QT_QPA_PLATFORM=nosuch" \
    'ludrix-reversi: there is no window system "nosuch" (QT_QPA_PLATFORM); there are: *offscreen*'
# What the command line gives Qt wins over the environment, and is what the line names.
refused "DISPLAY=:998" "ludrix-reversi: cannot open the display :999" -display :999
refused "QT_QPA_PLATFORM=offscreen" \
    'ludrix-reversi: there is no window system "nosuch" (QT_QPA_PLATFORM); there are: *offscreen*' -platform nosuch
# A language's name is a name: an entry of LANGUAGE or a locale setting that holds a "/" or
# ".." reads no catalogue from elsewhere; one line says it was left out, and the rest still
# choose. A copy of the program whose catalogues lie beside it, and another catalogue planted
# where LANGUAGE=../../planted would lead from them.
locales=$(dirname "$PROGRAM")/../share/locale
mkdir -p "$work/lone/bin" "$work/lone/share/locale/de/LC_MESSAGES" "$work/lone/planted/LC_MESSAGES"
cp "$PROGRAM" "$work/lone/bin/"
cp "$locales/de/LC_MESSAGES/ludrix-reversi.mo" "$work/lone/share/locale/de/LC_MESSAGES/"
cp "$locales/fr/LC_MESSAGES/ludrix-reversi.mo" "$work/lone/planted/LC_MESSAGES/"
# named "ENV..." "FIRST LINE OF --help" "SAID": the program's help under ENV, and its stderr.
named() {
    env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG $1 "$work/lone/bin/ludrix-reversi" --help >"$work/out" 2>"$work/err"
    local status=$? said
    said=$(cat "$work/err")
    [ $status -eq 0 ] && [ "$(head -n 1 "$work/out")" = "$2" ] ||
        fail "with $1 the help began: $(head -n 1 "$work/out") (status $status, said: $said)"
    [[ $said == $3 ]] && [ "$(grep -c . "$work/err")" -le 1 ] || fail "with $1 the program said: $said"
    echo "with $1: $(head -n 1 "$work/out")${said:+; $said}"
}
german="Aufruf: ludrix-reversi [--help | --version]" english="Usage: ludrix-reversi [--help | --version]"
named "LANGUAGE=../../planted:de LANG=C.UTF-8" "$german" "ludrix-reversi: *LANGUAGE=../../planted*"
named "LANGUAGE=/tmp/x:de LANG=C.UTF-8" "$german" "ludrix-reversi: *LANGUAGE=/tmp/x*"
named "LANGUAGE=de:../../planted LC_ALL=C.UTF-8" "$german" "ludrix-reversi: *LANGUAGE=../../planted*"
named "LANG=../../planted" "$english" "ludrix-reversi: *LANG=../../planted*"
named "LANGUAGE=de LANG=C.UTF-8" "$german" ""

# Every setting that scales the window or its fonts, held to a scale of 0.1 to 16: as a
# factor, or as a resolution of 10 to 1536 dots an inch.
scale_line="is no scale the window can take; give one from 0.1 to 16"
dpi_line="is no font resolution the window can take; give one from 10 to 1536 dots an inch"
while read -r setting; do
    case $setting in
    QT_FONT_DPI=*) line=$dpi_line ;;
    *) line=$scale_line ;;
    esac
    refused "QT_QPA_PLATFORM=offscreen $setting" "ludrix-reversi: $setting $line"
done <<END
QT_SCALE_FACTOR=0
QT_SCALE_FACTOR=1e9
QT_SCREEN_SCALE_FACTORS=1000
QT_SCREEN_SCALE_FACTORS=0.001
QT_SCREEN_SCALE_FACTORS=1;1000
QT_SCREEN_SCALE_FACTORS=DP-1=2;HDMI-1=0.001
QT_SCREEN_SCALE_FACTORS=two
QT_FONT_DPI=100000
QT_FONT_DPI=1
END

# runs "ENV...": started with ENV, the program must still be running 2 s later, silent.
runs() {
    env $1 timeout 2 "$PROGRAM" >"$work/out" 2>"$work/err"
    local status=$?
    [ $status -eq 124 ] || fail "with $1 the program ended with $status: $(cat "$work/err")"
    [ ! -s "$work/err" ] || fail "with $1 the program said: $(cat "$work/err")"
    echo "with $1: it runs"
}
runs "QT_QPA_PLATFORM=offscreen"
for setting in "QT_SCREEN_SCALE_FACTORS=1.5" "QT_SCREEN_SCALE_FACTORS=1;2;" "QT_SCREEN_SCALE_FACTORS=DP-1=0.1;HDMI-1=16" \
    "QT_FONT_DPI=192"; do
    runs "QT_QPA_PLATFORM=offscreen $setting"
done

# The X resources' Xft.dpi, which Qt's X11 platform reads for the screen's resolution and so
# for the window's scale, held to the same bounds. An X server that keeps its resources
# between clients.
start_xvfb xvfb "$work/display" -screen 0 1024x768x24
x="QT_QPA_PLATFORM=xcb DISPLAY=:$(cat "$work/display")"
resources() { env $x xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(printf 'Xft.dpi:\t%s\n' "$1")"; }
for dpi in 100000 1; do
    resources $dpi
    refused "$x" "ludrix-reversi: Xft.dpi=$dpi $dpi_line"
    refused "$x QT_ENABLE_HIGHDPI_SCALING=0" "ludrix-reversi: Xft.dpi=$dpi $dpi_line"
done
resources 100000
refused "$x QT_SCALE_FACTOR=2" \
    "ludrix-reversi: the screen gives the window a scale of 2083.33, which it cannot take; set one from 0.1 to 16 in QT_SCREEN_SCALE_FACTORS"
resources 192
runs "$x"

spawn weston weston --backend=headless-backend.so --socket=ludrix-test --idle-time=0 >"$work/weston.log" 2>&1
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/ludrix-test" ] && break; sleep 0.05; done
[ -S "$XDG_RUNTIME_DIR/ludrix-test" ] || fail "weston did not start: $(cat "$work/weston.log")"
runs "WAYLAND_DISPLAY=ludrix-test"
