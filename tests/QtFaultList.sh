#!/bin/bash
# The Qt workarounds and their list agree (toolkit/qtfaults/README.md): each file holds as many
# tags as entries of the list name it, and the marker stands nowhere but in a tag.
#   QtFaultList.sh SOURCE_DIR
set -eu
cd "$1"
# Spelt so that this file is no answer of its own.
Marker='QT-FAUL[T]'
Stray=$(grep -rn "$Marker" toolkit tests | grep -v "$Marker(6\.4\.2):" || true)
if [ -n "$Stray" ]; then
    echo "the marker outside a tag:" >&2
    echo "$Stray" >&2
    exit 1
fi
Tags=$(grep -rl "$Marker(6\.4\.2):" toolkit tests | while read -r File; do
    echo "$(grep -c "$Marker(6\.4\.2):" "$File") $File"
done | sort -k2)
# An entry: its bold title, then its file in brackets.
Entries=$(tr -s ' \n' '  ' <toolkit/qtfaults/README.md | grep -o '\*\* (`[^`]*`' | sed 's/.*(`//; s/`$//' |
    sort | uniq -c | sed 's/^ *//' | sort -k2)
if [ "$Tags" != "$Entries" ]; then
    echo "tags (left) and entries of toolkit/qtfaults/README.md (right) differ, as count and file:" >&2
    diff <(echo "$Tags") <(echo "$Entries") >&2 || true
    exit 1
fi
echo "$(echo "$Tags" | awk '{ n += $1 } END { print n }') workarounds, each tagged once and listed once"
