#!/usr/bin/env bash
# Draws the Windows program's icon and the installer's pictures from the product's own drawing
# (web/icon.svg), so that no foreign art is stored:
#   genlesme.ico  16, 24, 32 and 48 pixels at 256 colours and 16, 24, 32, 48 and 256 pixels
#                 at 32-bit colour (the largest PNG-compressed), for the program, the
#                 installer and the uninstaller;
#   welcome.bmp   164 x 314, 24-bit, the left side of the welcome and finish pages;
#   header.bmp    150 x 57, 24-bit, the right of the other pages' header.
# Each size is drawn from the vector drawing rather than scaled down from a large picture, so
# the small icons stay sharp. Needs rsvg-convert (librsvg2-bin), ImageMagick and icotool.
# Usage: draw_icons.sh ICON.svg OUTPUT_DIR
set -euo pipefail

svg=$1
out=$2
mkdir -p "$out"
work=$(mktemp -d "$out/.draw.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The drawing's own background, around it on the welcome page.
background='#0d1f3c'

draw() { rsvg-convert -w "$1" -h "$1" "$svg" -o "$2"; }

icon_8bit=()
icon_32bit=()
for size in 16 24 32 48; do
    draw "$size" "$work/$size.png"
    convert "$work/$size.png" -alpha off -colors 256 "PNG8:$work/$size-8.png"
    convert "$work/$size.png" "PNG32:$work/$size-32.png"
    icon_8bit+=("$work/$size-8.png")
    icon_32bit+=("$work/$size-32.png")
done
draw 256 "$work/256.png"
convert "$work/256.png" "PNG32:$work/256-32.png"
icotool -c -o "$out/genlesme.ico" -b 8 "${icon_8bit[@]}" -b 32 "${icon_32bit[@]}" \
    --raw="$work/256-32.png"

# BMP3 is the plain Windows bitmap that NSIS loads; without alpha, 24 bits a pixel.
draw 164 "$work/164.png"
convert -size 164x314 "xc:$background" "$work/164.png" -geometry +0+48 -composite \
    -alpha off -type TrueColor "BMP3:$out/welcome.bmp"
draw 49 "$work/49.png"
convert -size 150x57 xc:white "$work/49.png" -geometry +97+4 -composite \
    -alpha off -type TrueColor "BMP3:$out/header.bmp"
