#!/bin/sh
# Renders the application icon's PNG sizes from its SVG; the PNGs are committed.
set -eu
cd "$(dirname "$0")/../data/icons"
for size in 16 32 48 64 128 256; do
    rsvg-convert -w $size -h $size org.ludrix.Reversi.svg -o org.ludrix.Reversi-$size.png
done
