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
# The how-to-play card opens by itself over the first level for a player who has not
# seen it: its own run, without "HowToPlayShown" and with the day's spin done.
howto=$(pwd)/docs/screens/lang/howtoplay.txt
spun="\"GameSave\":\"{\\\"LastSpin\\\":\\\"$(date +%FT%T%:z)\\\"}\""
for l in $langs; do
    mkdir -p "$work/$l" "$work/howto-$l"
    printf '{"Language":"%s","HowToPlayShown":1,"result_gdpr_sdk":1,"Completed_BEGINNER":49}\n' "$l" > "$work/$l/prefs.json"
    printf '{"Language":"%s","result_gdpr_sdk":1,%s}\n' "$l" "$spun" > "$work/howto-$l/prefs.json"
    (cd "$work/$l" && { "$bars" --headless --data-dir . --script "$script" > run.log 2>&1; echo $? > status; }) &
    (cd "$work/howto-$l" && { "$bars" --headless --data-dir . --script "$howto" > run.log 2>&1; echo $? > status; }) &
    # a few at a time: the machine is shared
    if [ "$(jobs -pr | wc -l)" -ge 4 ]; then wait -n; fi
done
wait
failed=0
for l in $langs; do
    for d in "$l" "howto-$l"; do
        if [ "$(cat "$work/$d/status")" != 0 ]; then
            echo "$d: exit $(cat "$work/$d/status"): $(tail -n 1 "$work/$d/run.log")" >&2
            failed=1
        fi
    done
    cp "$work/howto-$l/howtoplay.png" "$work/$l/" 2>/dev/null || true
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
        convert png:- -dither None -colors 256 -strip "$out/$name.png"
done
echo "shots in $work"
exit $failed
