#!/bin/sh
# The whole suite, RUNS times over (3), while a busy loop per core, twice over, runs beside
# it: a test that leans on a deadline a loaded machine misses fails here.
#   under-load.sh BUILD_DIR [RUNS]
set -eu
Build=$1
Runs=${2:-3}
Loops=$(( $(nproc) * 2 ))
Pids=
trap 'for P in $Pids; do kill "$P" 2>/dev/null || :; done' EXIT INT TERM
for _ in $(seq "$Loops"); do
    sh -c 'while :; do :; done' &
    Pids="$Pids $!"
done
Failed=0
for Run in $(seq "$Runs"); do
    echo "run $Run of $Runs, beside $Loops busy loops"
    if ! (cd "$Build" && ctest --output-on-failure -j "$(nproc)"); then Failed=$((Failed + 1)); fi
done
echo "$Failed of $Runs runs had a failing test"
[ "$Failed" -eq 0 ]
