#!/bin/sh
# Builds the Debian package and checks its files and dependencies.
set -eu
build=$(realpath "$1")
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
(cd "$tmp" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp" >"$tmp/cpack.log" 2>&1) ||
    { cat "$tmp/cpack.log"; exit 1; }
deb=$(ls "$tmp"/*.deb)
dpkg-deb -c "$deb" | awk '{print $NF}' > "$tmp/files"
for f in ./usr/bin/bars ./usr/bin/bars-levels ./usr/share/bars/Languages/en.json \
         ./usr/share/bars/Fonts/NotoSansCJK-Regular.ttc ./usr/share/applications/com.brisvane.bars.desktop \
         ./usr/share/metainfo/com.brisvane.bars.metainfo.xml ./usr/share/man/man6/bars.6 \
         ./usr/share/icons/hicolor/256x256/apps/com.brisvane.bars.png; do
    grep -qxF "$f" "$tmp/files" || { echo "not in the package: $f"; exit 1; }
done
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0; do
    echo "$depends" | grep -q "$lib" || { echo "no dependency on $lib: $depends"; exit 1; }
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || { echo "section is not games"; exit 1; }
echo "$(basename "$deb"): $(wc -l < "$tmp/files") entries; Depends: $depends"
