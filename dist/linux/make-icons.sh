#!/bin/sh
# Renders the PNG sizes of the desktop icon from resources/Icon/icon.svg (ImageMagick).
set -e
cd "$(dirname "$0")/../.."
for s in 48 64 128 256 512; do
  convert -background none -density 300 resources/Icon/icon.svg -resize ${s}x${s} -strip \
    dist/linux/icons/bars-$s.png
done
