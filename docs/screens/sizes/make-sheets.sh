#!/bin/bash
# Runs docs/screens/lang/walk.txt in English at the screen shapes a player has and makes
# one contact sheet per shape (every screen side by side).
#   docs/screens/sizes/make-sheets.sh BARS [OUT]
# BARS is the built program; OUT the folder for the sheets (default docs/screens/sizes).
# Run from the repository root. Needs ImageMagick.
set -eu
bars=$(realpath "$1")
out=${2:-docs/screens/sizes}
sizes="720x1280 1080x2400 1536x2048 1280x720 1920x1080"
work=${WORK:-$(mktemp -d)}
walk=$(pwd)/docs/screens/lang/walk.txt
for s in $sizes; do
    mkdir -p "$work/$s"
    # The walk's scroll drags are at the middle of a portrait canvas; a landscape canvas
    # (1280 units tall) has its middle further right.
    w=${s%x*}; h=${s#*x}; mid=360
    [ "$w" -gt "$h" ] && mid=$((640 * w / h))
    sed "s/^drag 360 400 360 1100/drag $mid 400 $mid 1100/" "$walk" > "$work/$s/walk.txt"
    script="$work/$s/walk.txt"
    printf '{"result_gdpr_sdk":"1","HowToPlayShown":"1","Language":"en","Completed_BEGINNER":49}\n' > "$work/$s/prefs.json"
    (cd "$work/$s" && { "$bars" --headless --size "$s" --data-dir . --script "$script" > run.log 2>&1; echo $? > status; }) &
    if [ "$(jobs -pr | wc -l)" -ge 2 ]; then wait -n || true; fi
done
wait
failed=0
for s in $sizes; do
    if [ "$(cat "$work/$s/status")" != 0 ]; then echo "$s: $(tail -n 1 "$work/$s/run.log")" >&2; failed=1; fi
done
mkdir -p "$out"
order="home wheel settings languages rate statistics rank leaderboards connect leaderboard packages levels gameplay pause levelclear endgame"
for s in $sizes; do
    files=""
    for n in $order; do [ -f "$work/$s/$n.png" ] && files="$files -label $n $work/$s/$n.png"; done
    w=${s%x*}; h=${s#*x}
    if [ "$w" -gt "$h" ]; then geometry=400x225+6+6; tile=4x; else geometry=225x400+6+6; tile=8x; fi
    # shellcheck disable=SC2086
    montage $files -tile $tile -geometry $geometry -background '#0B1A27' -fill white \
        -font resources/Fonts/DejaVuSans.ttf -pointsize 16 png:- |
        convert png:- -dither None -colors 256 -strip "$out/$s.png"
done
echo "shots in $work"
exit $failed
