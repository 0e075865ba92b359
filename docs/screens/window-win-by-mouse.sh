#!/bin/bash
# Beginner level 1 won by mouse drags in a real window (SDL's X11 driver under Xvfb, the
# pointer moved by xdotool): the board as it opens, after the first move and after the
# second, and the level-clear card, side by side.
#   docs/screens/window-win-by-mouse.sh BARS [OUT]
# BARS is the built program; OUT the picture (default docs/screens/window-win-by-mouse.png).
# Run from the repository root. Needs xvfb-run, xdotool and ImageMagick.
set -eu
bars=$(realpath "$1")
out=${2:-docs/screens/window-win-by-mouse.png}
work=${WORK:-$(mktemp -d)}
mkdir -p "$work"
rm -f "$work"/*.png
# A quiet start: consent given, the first-run card seen, the wheel spun today.
spun="\"GameSave\":\"{\\\"LastSpin\\\":\\\"$(date +%FT%T%:z)\\\"}\""
echo "{\"Language\":\"en\",\"HowToPlayShown\":1,\"result_gdpr_sdk\":1,$spun}" > "$work/prefs.json"
# The script only opens the level and takes the shots, each a while after a drag has
# settled; the drags come from the pointer. Shots go to the window's own capture.
cat > "$work/play.txt" <<EOF
waitfor NewGameButton 20
tap NewGameButton
waitfor Package1
tap Package1
waitfor Level1
tap Level1
waitfor state GamePlay
waitfor PauseButton
wait 4
shot $work/ready.png
wait 3
shot $work/1.png
wait 3
shot $work/2.png
waitfor state LevelClear 30
waitfor NextButton
wait 2.5
shot $work/3.png
quit
EOF
# Cell centres of the 6 x 6 board in a 720 x 1280 window: column c at 117 + 96 c, row r
# (from the top) at 397 + 96 r. The moves: `bars-levels solve --moves` of level 1.
cat > "$work/drive.sh" <<'EOF'
set -eu
work=$1
drag() {  # x1 y1 x2 y2: press, move in steps, release
    local x1=$1 y1=$2 x2=$3 y2=$4 i
    xdotool mousemove --window "$wid" "$x1" "$y1" mousedown 1
    for i in $(seq 1 12); do
        xdotool mousemove --window "$wid" $((x1 + (x2 - x1) * i / 12)) $((y1 + (y2 - y1) * i / 12))
        sleep 0.02
    done
    xdotool mouseup 1
}
until [ -f "$work/ready.png" ]; do sleep 0.2; done
wid=$(xdotool search --name '^Bars$' | head -n 1)
sleep 0.5
drag 405 637 405 829   # A (green, column 3) down two rows
until [ -f "$work/1.png" ]; do sleep 0.1; done
sleep 0.3
drag 501 637 501 829   # B (blue, column 4) down two rows
until [ -f "$work/2.png" ]; do sleep 0.1; done
sleep 0.3
drag 165 589 700 589   # the red bar out through the gate
EOF
SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=software xvfb-run -a -s '-screen 0 1280x1400x24' bash -c "
    '$bars' --size 720x1280 --max-seconds 120 --data-dir '$work' --script '$work/play.txt' > '$work/run.log' 2>&1 &
    game=\$!
    bash '$work/drive.sh' '$work' &
    wait \$game"
for f in ready 1 2 3; do
    [ -f "$work/$f.png" ] || { echo "no $f.png: see $work/run.log" >&2; exit 1; }
done
# Half size, 8 px apart, 256 colours: well under 300 KB.
convert "$work/ready.png" "$work/1.png" "$work/2.png" "$work/3.png" -resize 50% -bordercolor '#0B1A27' \
    -border 4 +append -dither None -colors 256 -strip "$out"
echo "shots in $work"
