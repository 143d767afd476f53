#!/bin/bash
# Start-up, memory and idle of the program against its twin (the same window written plainly
# in Qt) and the baseline, under Xvfb with no window manager, in one run on one machine.
#   startup.sh BUILD_DIR [RUNS] [-- COMMAND [ARGUMENTS...]]
# RUNS (default 21) starts of each, alternating; medians. A COMMAND is measured the same way,
# as one more program. Then one start of each under callgrind: the instructions until the
# window is closed (the profiles stay in BUILD_DIR/bench/callgrind.NAME.out). Every ratio is
# against the twin.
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
# No session bus, for every program alike: a plain Qt program would otherwise start one of
# its own (dbus-launch) at every start, which the program never does.
export DBUS_SESSION_BUS_ADDRESS=disabled:

names=(ours twin baseline)
commands=("$build/app/ludrix-reversi" "$build/bench/ludrix-twin" "$build/bench/ludrix-baseline")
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

# One start of each under callgrind, from the process start until the window is closed.
for i in "${!names[@]}"; do
    profile="$build/bench/callgrind.${names[$i]}.out"
    # shellcheck disable=SC2086
    "$build/bench/winbench" -- valgrind --tool=callgrind --callgrind-out-file="$profile" ${commands[$i]} \
        >/dev/null 2>"$work/${names[$i]}.valgrind"
    sed -n 's/^summary: *\([0-9]*\)/\1/p' "$profile" >"$work/${names[$i]}.instructions"
done

printf '%-9s %10s %11s %7s %12s %13s %13s %14s\n' program mapped_ms painted_ms cpu_ms peak_rss_MB idle_cpu_ms idle_wakeups instructions_M
for name in "${names[@]}"; do
    mapped=$(field mapped_ms <"$work/$name.runs" | median)
    painted=$(field painted_ms <"$work/$name.runs" | median)
    cpu=$(field cpu_ms <"$work/$name.runs" | median)
    rss=$(field peak_rss_kb <"$work/$name.runs" | median)
    instructions=$(cat "$work/$name.instructions")
    printf '%-9s %10.1f %11.1f %7.1f %12.1f %13s %13s %14.2f\n' "$name" "$mapped" "$painted" "$cpu" "$(echo "$rss / 1024" | bc -l)" \
        "$(field idle_cpu_ms <"$work/$name.idle")" "$(field idle_wakeups <"$work/$name.idle")" "$(echo "$instructions / 1000000" | bc -l)"
    eval "${name}_painted=$painted ${name}_cpu=$cpu ${name}_rss=$rss ${name}_instructions=$instructions"
done
echo "medians of $runs interleaved starts; cpu until the picture is final; idle over 10 s after one start;"
echo "instructions of one start under callgrind; $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
for name in "${names[@]}"; do
    [ "$name" = twin ] && continue
    eval "p=\$${name}_painted c=\$${name}_cpu r=\$${name}_rss n=\$${name}_instructions"
    printf '%s / twin: instructions %.3f x, painted %.3f x, cpu %.3f x, peak memory %.3f x\n' "$name" \
        "$(echo "$n / $twin_instructions" | bc -l)" "$(echo "$p / $twin_painted" | bc -l)" \
        "$(echo "$c / $twin_cpu" | bc -l)" "$(echo "$r / $twin_rss" | bc -l)"
done
