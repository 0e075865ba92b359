#!/bin/sh
# Takes every speed figure of bench/README.md's start-up, idle, drawing, saving and solver
# sections in one run and prints them as one table (medians of repeated runs; wall and CPU
# time). Given a second build folder (an older tree built the same way), it measures both,
# each figure for the older build and then for this one, and prints them side by side. Run
# it on a quiet machine; the load average is printed before and after.
#
#   bench/measure-all.sh [BUILD_DIR [BEFORE_BUILD_DIR]]   # default build/release, built first
#   REPS=5 IDLE_SECONDS=10 JOBS=8 bench/measure-all.sh
#
# Needs jq (scripts/deps.sh --test) and, for the idle window, xvfb-run. A benchmark that
# is not built, or a row it does not have, shows as "-"; one that skipped says why (the
# solver's set is found through BARS_SHARED_DATA, default ../shared/data beside the
# tree). The start-up rows of both builds are timed by this build's bench_startup (its
# BARS_PROGRAM names the program). Raw results stay in $OUT (default a new folder in /tmp).
set -eu
cd "$(dirname "$0")/.."
BUILD=${1:-build/release}
BEFORE=${2:-}
REPS=${REPS:-5}
# Google Benchmark writes medians only for two repetitions or more.
[ "$REPS" -ge 2 ] || REPS=2
IDLE_SECONDS=${IDLE_SECONDS:-10}
JOBS=${JOBS:-8}
OUT=${OUT:-$(mktemp -d /tmp/bars-measure.XXXXXX)}
export BARS_SHARED_DATA="${BARS_SHARED_DATA:-$(pwd)/../shared/data}"
command -v jq >/dev/null || { echo "measure-all: jq is not installed (scripts/deps.sh --test)"; exit 1; }

build() {  # BUILD_DIR
    [ -n "${NO_BUILD:-}" ] && return 0
    targets="bars"
    for b in bench/bench_*.cpp; do targets="$targets $(basename "$b" .cpp)"; done
    [ -d tools/levels ] && targets="$targets bars-levels"
    # An older tree may lack some of today's benchmarks: build each on its own.
    for t in $targets; do
        cmake --build "$1" -j"$JOBS" --target "$t" >>"$OUT/build.log" 2>&1 ||
            echo "measure-all: $1 has no target $t" >&2
    done
}
build "$BUILD"
[ -n "$BEFORE" ] && build "$BEFORE"

echo "measure-all: $(git rev-parse --short HEAD 2>/dev/null || echo '?'), $(nproc) cores, results in $OUT"
echo "load before: $(uptime | sed 's/.*load average: //')"

SIDES="after"
[ -n "$BEFORE" ] && SIDES="before after"
dir_of() { if [ "$1" = before ]; then echo "$BEFORE"; else echo "$BUILD"; fi; }
for side in $SIDES; do mkdir -p "$OUT/$side"; done

# One benchmark program, as JSON, with the medians of REPS repetitions, for each side.
bench() {  # NAME ARGS...
    name=$1
    shift
    for side in $SIDES; do
        prog="$(dir_of "$side")/bench/$name"
        env=""
        # Start-up is timed from outside: today's bench times either program.
        if [ "$name" = bench_startup ]; then
            env="BARS_PROGRAM=$(dir_of "$side")/src/bars"
            prog="$BUILD/bench/$name"
        fi
        [ -x "$prog" ] || continue
        echo "  running $name ($side) $*" >&2
        env $env "$prog" --benchmark_repetitions="$REPS" --benchmark_report_aggregates_only=true \
            --benchmark_format=json "$@" >"$OUT/$side/$name.json" 2>"$OUT/$side/$name.err" || true
    done
}

bench bench_startup
bench bench_engine --benchmark_filter='BM_Prefs'
bench bench_render --benchmark_filter='SoftwareFrame|OneBar|UnchangedFrame'
bench bench_selection --benchmark_filter='Levels|Home'
bench bench_levels --benchmark_filter='BM_Solve'

# A command timed from outside, for each side: median wall and CPU (user + system) of REPS
# runs, kept as "WALL s | CPU s |" in $OUT/SIDE/KEY.timed. The command's first word is a
# program of the build folder's tools/levels, the rest its arguments. One thread is the
# tool's default, so an older tool without --jobs still gives those rows.
timed() {  # KEY PROGRAM ARGS...
    key=$1 program=$2
    shift 2
    for side in $SIDES; do
        exe="$(dir_of "$side")/tools/levels/$program"
        [ -x "$exe" ] || continue
        echo "  timing $program $* ($side)" >&2
        : >"$OUT/$side/$key.runs"
        i=0
        while [ "$i" -lt "$REPS" ]; do
            /usr/bin/time -f '%e %U %S %x' -o "$OUT/timed.one" "$exe" "$@" >/dev/null 2>&1 || true
            tail -n 1 "$OUT/timed.one" >>"$OUT/$side/$key.runs"
            i=$((i + 1))
        done
        m=$(((REPS + 1) / 2))
        # A tool that refused the command (an older one without a flag) gives no figure.
        if awk '$4 != 0 { bad = 1 } END { exit !bad }' "$OUT/$side/$key.runs"; then
            echo "- | - | exit status $(awk '$4 != 0 { print $4; exit }' "$OUT/$side/$key.runs")" >"$OUT/$side/$key.timed"
            continue
        fi
        wall=$(awk '{ print $1 }' "$OUT/$side/$key.runs" | sort -n | sed -n "${m}p")
        cpu=$(awk '{ print $2 + $3 }' "$OUT/$side/$key.runs" | sort -n | sed -n "${m}p")
        echo "$wall s | $cpu s | " >"$OUT/$side/$key.timed"
    done
}
SET="$BARS_SHARED_DATA/puzzles-6x6.txt"
eight=$(ls resources/Levels/world4/level_4[1-9].json resources/Levels/world4/level_50.json 2>/dev/null | tr '\n' ' ')
if [ -n "$eight" ]; then
    # shellcheck disable=SC2086
    timed eight bars-levels solve $eight
fi
timed check1 bars-levels check resources/Levels
timed checkN bars-levels check --jobs "$(nproc)" resources/Levels
if [ -f "$SET" ]; then
    timed set1 bars-levels solve --boards "$SET"
    timed setN bars-levels solve --jobs "$(nproc)" --boards "$SET"
fi

# The idle window: CPU of the home screen left alone (the ghost moving) under Xvfb, the
# start-up taken off by timing a short and a long run.
if command -v xvfb-run >/dev/null; then
    spun=$(date +%FT%T%:z)
    for side in $SIDES; do
        bars="$(dir_of "$side")/src/bars"
        [ -x "$bars" ] || continue
        echo "  running bars ($side) in a window under Xvfb (2 s and $((IDLE_SECONDS + 2)) s)" >&2
        for secs in 2 $((IDLE_SECONDS + 2)); do
            data="$OUT/$side/idle-data-$secs"
            mkdir -p "$data"
            echo "{\"Language\":\"en\",\"result_gdpr_sdk\":1,\"HowToPlayShown\":1,\"GameSave\":\"{\\\"LastSpin\\\":\\\"$spun\\\"}\"}" >"$data/prefs.json"
            printf 'waitfor NewGameButton 30\nwait %s\nquit\n' "$secs" >"$OUT/idle-$secs.txt"
            /usr/bin/time -f '%U %S' -o "$OUT/$side/idle-$secs.time" xvfb-run -a "$bars" --size 720x1280 \
                --data-dir "$data" --script "$OUT/idle-$secs.txt" >/dev/null 2>&1 || true
        done
        (tail -n 1 "$OUT/$side/idle-2.time"; tail -n 1 "$OUT/$side/idle-$((IDLE_SECONDS + 2)).time") 2>/dev/null |
            awk -v s="$IDLE_SECONDS" 'NR == 1 { a = $1 + $2 } NR == 2 { b = $1 + $2 }
            END { if (NR == 2) printf "%.1f %% of a core | %.2f s in %d s | ", (b - a) * 100 / s, b - a, s }' \
            >"$OUT/$side/idle.timed"
    done
fi

echo "load after: $(uptime | sed 's/.*load average: //')"
echo

# One side's cells of a benchmark row: median wall and CPU time (for a benchmark that
# starts the program, the program's own CPU) and ns a position, or "-".
cells() {  # SIDE FILE NAME-PATTERN
    file="$OUT/$1/$2.json"
    line=""
    if [ -s "$file" ]; then
        line=$(jq -r --arg pat "$3" '
            def r: . * 100 | round / 100;
            def ns: if .time_unit == "ms" then 1e6 elif .time_unit == "us" then 1e3 elif .time_unit == "s" then 1e9 else 1 end;
            . as $all
            | [.benchmarks[] | select(.aggregate_name == "median" and (.run_name | test($pat)))] | first
            | if . == null then
                ([$all.benchmarks[] | select((.run_name // .name | test($pat)) and .error_occurred)] | first
                 | if . == null then "" else "- | - | \(.error_message)" end)
              else
              "\(.real_time | r) \(.time_unit) | "
              + (if .cpu_ms then "\(.cpu_ms | r) ms (program)" else "\(.cpu_time | r) \(.time_unit)" end) + " | "
              + (if .positions then "\(.real_time * ns / .positions | r) ns/position" else "" end)
              end' "$file" 2>/dev/null || true)
    fi
    echo "${line:-- | - | -}"
}
timed_cells() {  # SIDE KEY
    cat "$OUT/$1/$2.timed" 2>/dev/null || echo "- | - | -"
}
# A table row: the label, each side's cells, the target.
print_row() {  # LABEL TARGET KIND ARGS...
    label=$1 target=$2 kind=$3
    shift 3
    out="| $label |"
    for side in $SIDES; do out="$out $($kind "$side" "$@") |"; done
    echo "$out $target |"
}
row() { print_row "$3" "$4" cells "$1" "$2"; }
timed_row() { print_row "$2" "$3" timed_cells "$1"; }

if [ -n "$BEFORE" ]; then
    echo "| Figure | Before wall | CPU | More | After wall | CPU | More | Target |"
    echo "|---|---|---|---|---|---|---|---|"
else
    echo "| Figure | Wall (median) | CPU | More | Target |"
    echo "|---|---|---|---|---|"
fi
row bench_startup '^BM_FirstHomeFrame/first_run:0' "First home frame, returning player (from exec)" "40 ms"
row bench_startup '^BM_FirstHomeFrame/first_run:1' "First home frame, first run (consent card)" "40 ms"
row bench_startup '^BM_QuitScript/first_run:0' "quit script, returning player (whole process)" "60 ms"
row bench_startup '^BM_QuitScript/first_run:1' "quit script, first run" "60 ms"
row bench_engine '^BM_PrefsChangeAndFlushLater200Keys' "Frame's save cost (change and hand-over)" "50 us"
row bench_engine '^BM_PrefsSave200Keys' "Store save on the frame (the old way)" ""
row bench_render '^BM_SoftwareFrame720x1280' "Full software frame 720x1280" "4 ms"
row bench_render '^BM_OneBarMovesWholeFrame' "One bar moves, whole frame drawn" ""
row bench_render '^BM_OneBarMovesChangedRects' "One bar moves, changed rectangles only" "< whole frame"
row bench_render '^BM_UnchangedFrame' "Unchanged frame" ""
row bench_selection '^BM_LevelsScreenSteadyFrame' "Levels screen over home, both drawn" ""
row bench_selection '^BM_LevelsStateFrame720x1280' "Levels screen frame at 720x1280" "2 ms"
row bench_selection '^BM_HomeScreenSteadyFrame' "Home screen frame" ""
row bench_levels '^BM_SolveWholeSet' "Solver, 3,370 6x6 puzzles, one thread (in process)" "30 ns/position"
row bench_levels '^BM_SolveHardest' "Solver, hardest 6x6 puzzle" ""
row bench_levels '^BM_SolveShipped/8' "Solver, the ten shipped 8x8 levels (in process)" "60 ns/position"
timed_row set1 "bars-levels solve --boards, the 3,370 puzzles, one thread" "0.25 s"
timed_row setN "bars-levels solve --boards, the 3,370 puzzles, --jobs $(nproc)" "0.05 s"
timed_row eight "bars-levels solve, the ten 8x8 levels, one thread" ""
timed_row check1 "bars-levels check resources/Levels (200 levels), one thread" ""
timed_row checkN "bars-levels check resources/Levels, --jobs $(nproc)" ""
timed_row idle "Idle window, home screen (Xvfb): CPU of the idle part" "2 % of a core"
