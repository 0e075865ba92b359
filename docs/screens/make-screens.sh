#!/bin/bash
# Takes every single-screen picture of docs/screens again from the scripts next to it
# (see gameplay-screens.md for what each shows), and the home intro's sheets.
#   docs/screens/make-screens.sh BARS [OUT]
# BARS is the built program; OUT the folder for the pictures (default docs/screens).
# Run from the repository root. Needs ImageMagick; the window sheet of the intro also
# needs xvfb-run (skipped without it). bars-social is taken from next to BARS's build.
set -eu
bars=$(realpath "$1")
out=$(realpath -m "${2:-docs/screens}")
social=$(dirname "$(dirname "$bars")")/tools/social/bars-social
root=$(pwd)
work=${WORK:-$(mktemp -d)}  # WORK=DIR keeps the runs in DIR
mkdir -p "$out"

# A quiet start: consent given, the how-to-play card seen, the wheel spun today.
spun="\"GameSave\":\"{\\\"LastSpin\\\":\\\"$(date +%FT%T%:z)\\\"}\""
quiet() { echo "{\"Language\":\"${1:-en}\",\"HowToPlayShown\":1,\"result_gdpr_sdk\":1,$spun${2:+,$2}}"; }
# Easy, level 3 cleared before with two stars and a best of 13 (play.txt, play-ja.txt).
easy3='"Completed_BEGINNER":50,"Completed_EASY":3,"Easynum_star_level_3":2,"Easybest_move_level_3":13'
# A player twelve levels into Beginner, 28 stars (selection.txt).
twelve='"Completed_BEGINNER":12'
stars=(3 3 3 2 3 3 2 2 3 3 1 2)
for i in "${!stars[@]}"; do twelve="$twelve,\"Beginnernum_star_level_$((i + 1))\":${stars[$i]}"; done

failed=0
# run NAME PREFS SCRIPT [OPTION...]: the script in a folder of its own, which keeps the
# shots under its own docs/screens.
run() {
    local name=$1 prefs=$2 script=$3
    shift 3
    local dir="$work/$name"
    mkdir -p "$dir/data" "$dir/docs/screens/home-intro"
    [ -n "$prefs" ] && echo "$prefs" > "$dir/data/prefs.json"
    if ! (cd "$dir" && "$bars" --headless --max-seconds 120 "$@" --data-dir data \
            --script "$root/docs/screens/$script" > run.log 2>&1); then
        echo "$name ($script): $(tail -n 1 "$dir/run.log")" >&2
        failed=1
    fi
}
# keep NAME SHOT...: copies the shots a run took into OUT.
keep() {
    local name=$1
    shift
    for shot in "$@"; do cp "$work/$name/docs/screens/$shot.png" "$out/"; done
}

run play "$(quiet en "$easy3")" play.txt
keep play gameplay pause win-slide levelclear
run play-ja "$(quiet ja "$easy3")" play-ja.txt
keep play-ja gameplay-ja
run endgame "$(quiet en '"Completed_BEGINNER":49')" endgame.txt
keep endgame endgame
run share "$(quiet en '"Completed_BEGINNER":49')" share.txt
keep share share-card
run standing "$(quiet)" standing.txt --seed 7
keep standing statistics rank
# A first run: the wheel opens by itself; then the same folder again the same day.
run wheel '{"Language":"en","result_gdpr_sdk":1}' wheel.txt --seed 7
run wheel "" wheel-again.txt --seed 7
keep wheel wheel wheel-spin wheel-reward
run settings "$(quiet)" settings.txt
keep settings settings rate
run consent '{"Language":"en","HowToPlayShown":1}' consent.txt
keep consent consent
run adverts "$(quiet)" adverts.txt
keep adverts banner video
run selection "$(quiet en "$twelve")" selection.txt
keep selection home packages levels
run selection-ja "$(quiet ja "$twelve")" selection.txt
cp "$work/selection-ja/docs/screens/levels.png" "$out/levels-ja.png"

# The leaderboards over a board of 30 players with the player at rank 25, the record
# without the player's consent to connect.
mkdir -p "$work/leaderboards/data"
{
    echo "board,name,score"
    for i in $(seq 1 30); do
        name="player-$i"
        [ "$i" = 25 ] && name=$(id -un)
        echo "Top 10,$name,$((1000 - 10 * i))"
    done
} > "$work/leaderboards/board.csv"
"$social" --data-dir "$work/leaderboards/data" import "$work/leaderboards/board.csv" > /dev/null
run leaderboards "$(quiet)" leaderboards.txt
keep leaderboards leaderboards connect-prompt leaderboard

# The home intro: a frame every 0.25 s at two phone shapes, one row each, and in a real
# window of a desktop's shape, four to a row; then the replay and the hidden star.
intro_sheet() {  # DIR TILE GEOMETRY OUT
    # shellcheck disable=SC2046
    montage $(ls "$1"/f*.png) -tile "$2" -geometry "$3" -background '#0B1A27' png:- |
        convert png:- -dither None -colors 256 -strip "$4"
}
for s in 720x1280 1080x2400; do
    run "intro-$s" "$(quiet)" home-intro.txt --size "$s"
done
keep intro-720x1280 home-replay home-star
intro_sheet "$work/intro-720x1280/docs/screens/home-intro" 11x 180x320+3+3 "$out/home-intro-720x1280.png"
intro_sheet "$work/intro-1080x2400/docs/screens/home-intro" 11x 162x360+3+3 "$out/home-intro-1080x2400.png"
if command -v xvfb-run > /dev/null; then
    dir="$work/intro-window"
    mkdir -p "$dir/data" "$dir/docs/screens/home-intro"
    quiet > "$dir/data/prefs.json"
    (cd "$dir" && SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=software xvfb-run -a -s '-screen 0 1600x900x24' \
        "$bars" --size 1600x900 --max-seconds 120 --data-dir data \
        --script "$root/docs/screens/home-intro.txt" > run.log 2>&1) || {
        echo "intro-window: $(tail -n 1 "$dir/run.log")" >&2
        failed=1
    }
    intro_sheet "$dir/docs/screens/home-intro" 4x 400x225+3+3 "$out/home-intro-window-1600x900.png"
fi

echo "runs in $work"
exit $failed
