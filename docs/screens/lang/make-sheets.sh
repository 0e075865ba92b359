#!/bin/bash
# Runs walk.txt in every shipped language and makes one contact sheet per screen.
#   docs/screens/lang/make-sheets.sh BARS [OUT]
# BARS is the built program (build-<you>/src/bars); OUT the folder for the sheets
# (default docs/screens/lang). Run from the repository root. Needs ImageMagick.
set -eu
bars=$(realpath "$1")
out=${2:-docs/screens/lang}
langs="en ru zh-tw zh-cn fr de id ja ko pt es vi"
work=${WORK:-$(mktemp -d)}  # WORK=DIR keeps the shots in DIR
script=$(pwd)/docs/screens/lang/walk.txt
for l in $langs; do
    mkdir -p "$work/$l"
    printf '{"Language":"%s","HowToPlayShown":1,"result_gdpr_sdk":1,"Completed_BEGINNER":49}\n' "$l" > "$work/$l/prefs.json"
    (cd "$work/$l" && { "$bars" --headless --data-dir . --script "$script" > run.log 2>&1; echo $? > status; }) &
    # two at a time: the machine is shared
    if [ "$(jobs -pr | wc -l)" -ge 2 ]; then wait -n; fi
done
wait
failed=0
for l in $langs; do
    if [ "$(cat "$work/$l/status")" != 0 ]; then
        echo "$l: exit $(cat "$work/$l/status"): $(tail -n 1 "$work/$l/run.log")" >&2
        failed=1
    fi
done
mkdir -p "$out"
for shot in "$work/en"/*.png; do
    name=$(basename "$shot" .png)
    files=""
    for l in $langs; do
        [ -f "$work/$l/$name.png" ] && files="$files -label $l $work/$l/$name.png"
    done
    # a third of the size and 256 colours keep each sheet well under 600 KB
    # shellcheck disable=SC2086
    montage $files -tile 6x2 -geometry 240x427+6+6 -background '#0B1A27' -fill white \
        -font resources/Fonts/DejaVuSans.ttf -pointsize 20 png:- |
        convert png:- -dither None -colors 256 "$out/$name.png"
done
echo "shots in $work"
exit $failed
