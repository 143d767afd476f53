#!/bin/sh
# The class library's shape (toolkit/README.md): its folders include each other only as that
# page says, its modules (a header, its private header and its source) include each other
# without a cycle, and the headers that the program's own code reaches name nothing of Qt and
# are none of the library's private ones.
set -eu
cd "$1"
Work=$(mktemp -d)
trap 'rm -rf "$Work"' EXIT

Module() { echo "$1" | sed -E 's|^toolkit/||; s/(_p)?\.(h|cpp)$//'; }
Includes() { sed -n 's|^#include "toolkit/\([^"]*\)".*|\1|p' "$1"; }
Status=0
Refuse() { echo "$1" >&2; Status=1; }

for File in toolkit/*/*.h toolkit/*/*.cpp; do
    From=$(Module "$File")
    echo "$From $From"
    for Header in $(Includes "$File"); do
        To=$(Module "$Header")
        [ "$To" = "$From" ] || echo "$From $To"
        # Which folder may include which.
        case "$File:$Header" in
        toolkit/library/*.h:library/*) ;;
        toolkit/library/*.h:*) Refuse "$File: a library header includes $Header, outside the library" ;;
        toolkit/library/*.cpp:library/* | toolkit/library/*.cpp:qtfaults/*) ;;
        toolkit/library/*.cpp:accessibility/Accessible_p.h) ;;
        toolkit/library/*.cpp:*) Refuse "$File includes $Header: the library reaches the bridge by its start-up alone" ;;
        toolkit/accessibility/*:library/* | toolkit/accessibility/*:accessibility/* | toolkit/accessibility/*.cpp:qtfaults/*) ;;
        toolkit/accessibility/*:*) Refuse "$File includes $Header" ;;
        toolkit/qtfaults/*.h:*) Refuse "$File: a workaround's header names only Qt and the standard library, not $Header" ;;
        toolkit/qtfaults/*.cpp:library/* | toolkit/qtfaults/*.cpp:qtfaults/*) ;;
        toolkit/qtfaults/*:*) Refuse "$File includes $Header: a workaround stands below the bridge" ;;
        esac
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
for Header in $(cat "$Work/reached"); do
    case "$Header" in
    *_p.h | library/Access.h) Refuse "the program reaches the library's own header $Header" ;;
    library/*) ;;
    *) Refuse "the program reaches $Header, which is not the class library's" ;;
    esac
    if grep -nE '\bQ[A-Z][A-Za-z]+\b|\bQt\b|#include <Q' "toolkit/$Header" >"$Work/qt"; then
        Refuse "toolkit/$Header, reached by the program, names Qt:"
        cat "$Work/qt" >&2
    fi
done
exit $Status
