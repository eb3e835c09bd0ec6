#!/usr/bin/env bash
# Draws the program's icon (a red balloon rising in a dusk sky, with a gold
# one behind it) and writes it in the sizes desktops look for. Needs
# ImageMagick 6; the PNGs and the .ico it writes are committed, so building never runs it.
# assets/icons/zephyrix.svg is the same drawing as a scalable picture: keep
# the two in step.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$root/assets/icons"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"

# Sky: a vertical gradient clipped to a rounded square.
convert -size 512x512 gradient:'#3b2a7a'-'#f08a5d' "$tmp/sky.png"
convert -size 512x512 xc:none -fill white -draw "roundrectangle 16,16 495,495 96,96" "$tmp/mask.png"
convert "$tmp/sky.png" "$tmp/mask.png" -alpha off -compose CopyOpacity -composite "$tmp/base.png"

convert "$tmp/base.png" \
  -fill '#ffffff30' -draw "ellipse 120,140 70,26 0,360" -draw "ellipse 400,110 54,20 0,360" \
  -stroke '#f5e6c8' -strokewidth 6 -fill none -draw "bezier 250,392 236,430 270,450 250,490" \
  -stroke none -fill '#f2b632' -draw "ellipse 370,250 62,76 0,360" \
  -fill '#f2b632' -draw "polygon 362,322 378,322 370,336" \
  -fill '#e23b4a' -draw "ellipse 250,230 118,140 0,360" \
  -fill '#e23b4a' -draw "polygon 234,366 266,366 250,392" \
  -fill '#ffffff70' -draw "ellipse 205,170 30,52 -25,335" \
  -fill '#ffffffa0' -draw "ellipse 196,150 10,18 0,360" \
  "$tmp/icon.png"

for size in 512 256 128 64 48 32 24 22 16; do
  convert "$tmp/icon.png" -resize "${size}x${size}" -strip "$out/zephyrix-$size.png"
done

# Windows takes its program icon from one .ico holding every size it shows.
convert "$out/zephyrix-256.png" -define icon:auto-resize=256,128,64,48,32,16 "$out/zephyrix.ico"
