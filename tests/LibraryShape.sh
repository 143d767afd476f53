#!/bin/sh
# The class library's shape: its modules (a header, its private header and its source)
# include each other without a cycle, and the headers that the program's own code reaches
# name nothing of Qt and are none of the library's private ones.
set -eu
cd "$1"
Work=$(mktemp -d)
trap 'rm -rf "$Work"' EXIT

Module() { basename "$1" | sed -E 's/(_p)?\.(h|cpp)$//'; }
Includes() { sed -n 's|^#include "toolkit/\([^"]*\)".*|\1|p' "$1"; }

for File in toolkit/*.h toolkit/*.cpp; do
    From=$(Module "$File")
    echo "$From $From"
    for Header in $(Includes "$File"); do
        To=$(Module "$Header")
        [ "$To" = "$From" ] || echo "$From $To"
    done
done >"$Work/graph"
if ! tsort "$Work/graph" >/dev/null 2>"$Work/loops"; then
    echo "toolkit/ includes in a cycle:" >&2
    cat "$Work/loops" >&2
    exit 1
fi

# Every toolkit header that forms/ and app/ reach, directly or through others.
for File in forms/*.h forms/*.cpp app/*.cpp; do Includes "$File"; done | sort -u >"$Work/reached"
while :; do
    for Header in $(cat "$Work/reached"); do echo "$Header"; Includes "toolkit/$Header"; done | sort -u >"$Work/next"
    cmp -s "$Work/reached" "$Work/next" && break
    mv "$Work/next" "$Work/reached"
done
Status=0
for Header in $(cat "$Work/reached"); do
    case "$Header" in *_p.h | Access.h) echo "the program reaches the library's own header $Header" >&2; Status=1 ;; esac
    if grep -nE '\bQ[A-Z][A-Za-z]+\b|\bQt\b|#include <Q' "toolkit/$Header" >"$Work/qt"; then
        echo "toolkit/$Header, reached by the program, names Qt:" >&2
        cat "$Work/qt" >&2
        Status=1
    fi
done
exit $Status
