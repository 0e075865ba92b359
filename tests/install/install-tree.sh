#!/bin/sh
# Installs the build into a temporary DESTDIR and runs the installed game from another
# folder: the installed tree must find its resources by itself.
set -eu
build=$(realpath "$1"); src=$(realpath "$2")
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
DESTDIR="$tmp/root" cmake --install "$build" --prefix /usr >/dev/null
root="$tmp/root/usr"
for f in bin/bars bin/bars-levels share/bars/Languages/en.json share/bars/Levels/world1/level_1.json \
         share/applications/com.brisvane.bars.desktop share/metainfo/com.brisvane.bars.metainfo.xml \
         share/icons/hicolor/scalable/apps/com.brisvane.bars.svg \
         share/icons/hicolor/48x48/apps/com.brisvane.bars.png \
         share/icons/hicolor/512x512/apps/com.brisvane.bars.png \
         share/man/man6/bars.6 share/man/man6/bars-levels.6 share/doc/bars/LICENSE; do
    [ -e "$root/$f" ] || { echo "not installed: $f"; exit 1; }
done
for p in bars bars-levels; do
    if grep -aqF -e "$src" -e "$build" "$root/bin/$p"; then echo "$p holds a build-time path"; exit 1; fi
done
mkdir "$tmp/elsewhere" "$tmp/data"
printf '{"result_gdpr_sdk":"1","HowToPlayShown":"1"}\n' > "$tmp/data/prefs.json"
printf 'wait 1\nexpect state Home\nshot %s\n' "$tmp/home.png" > "$tmp/script.txt"
cd "$tmp/elsewhere"
if ! "$root/bin/bars" --headless --data-dir "$tmp/data" --script "$tmp/script.txt" >"$tmp/run.log" 2>&1; then
    cat "$tmp/run.log"; exit 1
fi
[ -s "$tmp/home.png" ] || { echo "the installed game wrote no screenshot"; exit 1; }
if grep -q "Resource path refused\|not found" "$tmp/run.log"; then cat "$tmp/run.log"; exit 1; fi
"$root/bin/bars" --version | grep -q "^bars [0-9]"
"$root/bin/bars-levels" --version | grep -q "^bars-levels [0-9]"
echo "installed tree runs from $tmp/elsewhere"
