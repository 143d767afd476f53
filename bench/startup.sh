#!/bin/bash
# Start-up, memory and idle of the program against the baseline window, under Xvfb with no
# window manager, in one run on one machine.
#   startup.sh BUILD_DIR [RUNS] [-- COMMAND [ARGUMENTS...]]
# RUNS (default 21) starts of each, alternating; medians. A COMMAND is measured the same way,
# as a third program, against the same baseline.
set -eu
build=$1
runs=${2:-21}
shift $(( $# >= 2 ? 2 : 1 ))
[ "${1:-}" = "--" ] && shift
peer=("$@")

work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")" QT_QPA_PLATFORM=xcb
# Qt keeps its runtime files where the session says, as on a desktop.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

names=(ours baseline)
commands=("$build/app/ludrix-reversi" "$build/bench/ludrix-baseline")
[ ${#peer[@]} -gt 0 ] && names+=(peer) && commands+=("${peer[*]}")

field() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p"; }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

for run in $(seq "$runs"); do
    for i in "${!names[@]}"; do
        # shellcheck disable=SC2086
        "$build/bench/winbench" -- ${commands[$i]} >>"$work/${names[$i]}.runs"
    done
done
for i in "${!names[@]}"; do
    # shellcheck disable=SC2086
    "$build/bench/winbench" --idle 10 -- ${commands[$i]} >"$work/${names[$i]}.idle"
done

printf '%-9s %10s %11s %7s %12s %13s %13s\n' program mapped_ms painted_ms cpu_ms peak_rss_MB idle_cpu_ms idle_wakeups
for name in "${names[@]}"; do
    mapped=$(field mapped_ms <"$work/$name.runs" | median)
    painted=$(field painted_ms <"$work/$name.runs" | median)
    cpu=$(field cpu_ms <"$work/$name.runs" | median)
    rss=$(field peak_rss_kb <"$work/$name.runs" | median)
    printf '%-9s %10.1f %11.1f %7.1f %12.1f %13s %13s\n' "$name" "$mapped" "$painted" "$cpu" "$(echo "$rss / 1024" | bc -l)" \
        "$(field idle_cpu_ms <"$work/$name.idle")" "$(field idle_wakeups <"$work/$name.idle")"
    eval "${name}_painted=$painted ${name}_cpu=$cpu ${name}_rss=$rss"
done
echo "medians of $runs starts; cpu until the picture is final; idle over 10 s after one start; $(nproc) cores"
for name in "${names[@]}"; do
    [ "$name" = baseline ] && continue
    eval "p=\$${name}_painted c=\$${name}_cpu r=\$${name}_rss"
    printf '%s / baseline: painted %.2f x, cpu %.2f x, peak memory %.2f x\n' "$name" \
        "$(echo "$p / $baseline_painted" | bc -l)" "$(echo "$c / $baseline_cpu" | bc -l)" "$(echo "$r / $baseline_rss" | bc -l)"
done
