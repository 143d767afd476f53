#!/bin/bash
# The program as a German user starts it (LANG=de_DE.UTF-8), in a real X server: its
# window's title is the German caption, the credit line opens the German page, and Ctrl+Q
# closes the window from the focused button and from the memo. --help and --version answer
# on stdout, in the user's language and the terminal's encoding, with no display at all; Qt's
# own options reach Qt.
#   InLanguage.sh PROGRAM XWIN
set -u
PROGRAM=$1 XWIN=$2

# answers ARGUMENT LANG FIRST-LINE: with no display, the program prints that first line on
# stdout, nothing on stderr, and exits 0.
answers() {
    local out status
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL= LANGUAGE= LANG="$2" "$PROGRAM" "$1" 2>/tmp/in-language.$$)
    status=$?
    [ $status -eq 0 ] && [ ! -s /tmp/in-language.$$ ] && [ "$(head -n 1 <<<"$out")" = "$3" ] ||
        { echo "FAIL: $1 under LANG=$2: status $status, said: $out $(cat /tmp/in-language.$$)"; rm -f /tmp/in-language.$$; exit 1; }
    rm -f /tmp/in-language.$$
    echo "$1 under LANG=$2: $(head -n 1 <<<"$out")"
}
answers --help C.UTF-8 "Usage: ludrix-reversi [--help | --version]"
answers --help de_DE.UTF-8 "Aufruf: ludrix-reversi [--help | --version]"
answers --version de_DE.UTF-8 "ludrix-reversi 0.1.0"
# Portugal's Portuguese and Brazil's each have a catalogue of their own.
answers --help pt_PT.UTF-8 "Utilização: ludrix-reversi [--help | --version]"
answers --help pt_BR.UTF-8 "Uso: ludrix-reversi [--help | --version]"
# In a Latin-1 locale the terminal gets Latin-1: --help, and a line on stderr, each "ü" one byte.
latin1() { iconv -f UTF-8 -t ISO-8859-1 <<<"$1"; }
said=$(env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL= LANGUAGE= LANG=de_DE.ISO-8859-1 "$PROGRAM" --help | sed -n 2p)
[ "$said" = "$(latin1 "Drei Reversi-Bretter für zwei Spieler mit einer Maus.")" ] ||
    { echo "FAIL: --help under LANG=de_DE.ISO-8859-1 said: $(od -c <<<"$said" | head -3)"; exit 1; }
said=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:999 LC_ALL= LANGUAGE= LANG=de_DE.ISO-8859-1 "$PROGRAM" 2>&1)
[ "$said" = "$(latin1 "ludrix-reversi: die Anzeige :999 kann nicht geöffnet werden")" ] ||
    { echo "FAIL: with no display under LANG=de_DE.ISO-8859-1 the program said: $(od -c <<<"$said" | head -3)"; exit 1; }
echo "--help and an error line under LANG=de_DE.ISO-8859-1: in Latin-1"
# Every other argument is Qt's: -platform offscreen needs no display either.
env -u DISPLAY -u WAYLAND_DISPLAY timeout 2 "$PROGRAM" -platform offscreen >/dev/null 2>&1
status=$?
[ $status -eq 124 ] || { echo "FAIL: with -platform offscreen the program ended with $status"; exit 1; }
echo "-platform offscreen: it runs"

export LC_ALL= LANGUAGE= LANG=de_DE.UTF-8 TITLE="3 Ludrix-Stile – Reversi"
. "$(dirname "$0")/x11.sh"
echo "the window's title: $(xdotool getwindowname "$window")"

# The credit line opens the German page.
xdotool windowfocus --sync "$window" mousemove --window "$window" $(place credit) click 1
for _ in $(seq 100); do [ -f "$work/opened" ] && break; sleep 0.05; done
[[ $(cat "$work/opened" 2>/dev/null) == file:///*/how-to-play.de.html ]] ||
    fail "the credit line opened \"$(cat "$work/opened" 2>/dev/null)\", not the German page: $(cat "$work/app.log")"
echo "the credit line opens $(cat "$work/opened")"

# quits_on_ctrl_q: Ctrl+Q to the focused control ends the program, with status 0.
quits_on_ctrl_q() {
    xdotool windowfocus --sync "$window" key ctrl+q
    for _ in $(seq 100); do kill -0 $app 2>/dev/null || break; sleep 0.05; done
    kill -0 $app 2>/dev/null && fail "Ctrl+Q on $1 did not end the program"
    wait $app
    local status=$?
    [ $status -eq 0 ] || fail "after Ctrl+Q on $1 the program exited with status $status"
    echo "Ctrl+Q on $1: closed, exit status 0"
}
quits_on_ctrl_q "the first Reset button"
start_program
xdotool mousemove --window "$window" $(place memo) click 1
settle
quits_on_ctrl_q "the memo"
