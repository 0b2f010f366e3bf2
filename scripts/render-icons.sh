#!/usr/bin/env bash
# Renders the programs' PNG icons from their SVG drawings (dist/icons/scalable) into
# dist/icons/<size>x<size>. Run it after changing a drawing and commit what it writes.
set -euo pipefail
cd "$(dirname "$0")/../dist/icons"
command -v rsvg-convert >/dev/null || { echo "rsvg-convert is missing: apt install librsvg2-bin" >&2; exit 1; }
for svg in scalable/*.svg; do
    name=$(basename "$svg" .svg)
    for size in 16 22 24 32 48 64 128 256; do
        mkdir -p "${size}x${size}"
        rsvg-convert -w "$size" -h "$size" "$svg" -o "${size}x${size}/$name.png"
    done
done
