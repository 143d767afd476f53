#!/bin/bash
# How long a 20 MB paste into the memo holds up the window, under Xvfb with no window
# manager: bench/pastebench measures from the paste key to the next move shown. Two texts,
# each one line: words, and a single unbroken word (the costliest line to lay out).
#   paste.sh BUILD_DIR [RUNS]
set -eu
build=$1
runs=${2:-5}
work=$(mktemp -d)
owner=
trap 'kill $owner $app $xvfb 2>/dev/null; rm -rf "$work"' EXIT
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work"
chmod 700 "$work"

size=$((20 * 1024 * 1024))
yes 'Reversi' | tr '\n' ' ' | head -c $size >"$work/words"
head -c $size /dev/zero | tr '\0' 'x' >"$work/unbroken"

"$build/app/ludrix-reversi" 2>"$work/app.log" &
app=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^3 Ludrix styles - Reversi$' | head -n 1)
for text in words unbroken; do
    kill $owner 2>/dev/null || true
    xclip -quiet -selection clipboard -i "$work/$text" 2>/dev/null &
    owner=$!
    sleep 0.5
    result=$("$build/bench/pastebench" "$window" "$runs")
    kill -0 $app || { echo "the program died: $(cat "$work/app.log")"; exit 1; }
    printf '20 MB paste of %-8s %s\n' "$text:" "$result"
done
echo "paste_ms: from the paste key to the next move shown; click_ms: the same move without a paste; medians of $runs"
