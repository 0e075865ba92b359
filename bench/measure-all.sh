#!/bin/sh
# Takes every speed figure of bench/README.md's start-up, idle, drawing, saving and solver
# sections in one run and prints them as one table (medians of repeated runs; wall and CPU
# time). Run it on a quiet machine; the load average is printed before and after.
#
#   bench/measure-all.sh [BUILD_DIR]        # default build/release, built first
#   REPS=5 IDLE_SECONDS=10 JOBS=8 bench/measure-all.sh
#
# Needs jq (scripts/deps.sh --test) and, for the idle window, xvfb-run. A benchmark that
# is not built, or a row it does not have, shows as "-"; one that skipped says why (the
# solver's set is found through BARS_SHARED_DATA, default ../shared/data beside the
# tree). Raw results stay in $OUT (default a new folder under /tmp).
set -eu
cd "$(dirname "$0")/.."
BUILD=${1:-build/release}
REPS=${REPS:-5}
IDLE_SECONDS=${IDLE_SECONDS:-10}
JOBS=${JOBS:-8}
OUT=${OUT:-$(mktemp -d /tmp/bars-measure.XXXXXX)}
command -v jq >/dev/null || { echo "measure-all: jq is not installed (scripts/deps.sh --test)"; exit 1; }

if [ -z "${NO_BUILD:-}" ]; then
    targets="bars"
    for b in bench/bench_*.cpp; do targets="$targets $(basename "$b" .cpp)"; done
    [ -d tools/levels ] && targets="$targets bars-levels"
    # shellcheck disable=SC2086
    cmake --build "$BUILD" -j"$JOBS" --target $targets >"$OUT/build.log" 2>&1 ||
        { tail -20 "$OUT/build.log"; echo "measure-all: build failed"; exit 1; }
fi

echo "measure-all: $(git rev-parse --short HEAD 2>/dev/null || echo '?'), $(nproc) cores, results in $OUT"
echo "load before: $(uptime | sed 's/.*load average: //')"

# One benchmark program, as JSON, with the medians of REPS repetitions.
bench() {
    prog="$BUILD/bench/$1"
    shift
    [ -x "$prog" ] || return 0
    echo "  running $(basename "$prog") $*" >&2
    "$prog" --benchmark_repetitions="$REPS" --benchmark_report_aggregates_only=true \
        --benchmark_format=json "$@" >"$OUT/$(basename "$prog").json" 2>"$OUT/$(basename "$prog").err" || true
}

bench bench_startup
bench bench_engine --benchmark_filter='BM_Prefs'
bench bench_render --benchmark_filter='SoftwareFrame|OneBar|UnchangedFrame'
bench bench_selection --benchmark_filter='Levels|Home'
bench bench_levels --benchmark_filter='BM_Solve'
for s in "$BUILD"/bench/bench_solver*; do
    [ -x "$s" ] && bench "$(basename "$s")"
done

# The idle window: CPU of the home screen left alone (the ghost moving) under Xvfb, the
# start-up taken off by timing a short and a long run.
idle=""
if command -v xvfb-run >/dev/null && [ -x "$BUILD/src/bars" ]; then
    echo "  running bars in a window under Xvfb (2 s and $((IDLE_SECONDS + 2)) s)" >&2
    spun=$(date +%FT%T%:z)
    for secs in 2 $((IDLE_SECONDS + 2)); do
        data="$OUT/idle-data-$secs"
        mkdir -p "$data"
        echo "{\"Language\":\"en\",\"result_gdpr_sdk\":1,\"HowToPlayShown\":1,\"GameSave\":\"{\\\"LastSpin\\\":\\\"$spun\\\"}\"}" >"$data/prefs.json"
        printf 'waitfor NewGameButton 30\nwait %s\nquit\n' "$secs" >"$OUT/idle-$secs.txt"
        /usr/bin/time -f '%U %S' -o "$OUT/idle-$secs.time" xvfb-run -a "$BUILD/src/bars" --size 720x1280 \
            --data-dir "$data" --script "$OUT/idle-$secs.txt" >/dev/null 2>&1 || true
    done
    idle=$( (tail -n 1 "$OUT/idle-2.time"; tail -n 1 "$OUT/idle-$((IDLE_SECONDS + 2)).time") 2>/dev/null |
        awk -v s="$IDLE_SECONDS" 'NR == 1 { a = $1 + $2 } NR == 2 { b = $1 + $2 }
        END { if (NR == 2) printf "%.1f %% of a core | %.2f s in %d s", (b - a) * 100 / s, b - a, s }')
fi

echo "load after: $(uptime | sed 's/.*load average: //')"
echo

# A row: the benchmark's median wall and CPU time (for a benchmark that starts the
# program, the program's own CPU), or "-" when it did not run.
row() {  # FILE NAME-PATTERN LABEL TARGET
    file="$OUT/$1.json"
    line=""
    if [ -s "$file" ]; then
        line=$(jq -r --arg pat "$2" '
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
    printf '| %s | %s | %s |\n' "$3" "${line:-- | - | -}" "$4"
}

# A row of a command timed from outside: median wall and CPU (user + system) of REPS runs.
timed() {  # LABEL TARGET COMMAND...
    label=$1 target=$2
    shift 2
    : >"$OUT/timed.txt"
    i=0
    while [ "$i" -lt "$REPS" ]; do
        /usr/bin/time -f '%e %U %S' -o "$OUT/timed.one" "$@" >/dev/null 2>&1 || true
        tail -n 1 "$OUT/timed.one" >>"$OUT/timed.txt"
        i=$((i + 1))
    done
    m=$(((REPS + 1) / 2))
    wall=$(awk '{ print $1 }' "$OUT/timed.txt" | sort -n | sed -n "${m}p")
    cpu=$(awk '{ print $2 + $3 }' "$OUT/timed.txt" | sort -n | sed -n "${m}p")
    line="- | - |"
    [ -n "$wall" ] && line="$wall s | $cpu s |"
    printf '| %s | %s | %s |\n' "$label" "$line" "$target"
}

echo "| Figure | Wall (median) | CPU | More | Target |"
echo "|---|---|---|---|---|"
row bench_startup '^BM_FirstHomeFrame/first_run:0' "First home frame, returning player (from exec)" "40 ms"
row bench_startup '^BM_FirstHomeFrame/first_run:1' "First home frame, first run (consent card)" "40 ms"
row bench_startup '^BM_QuitScript/first_run:0' "quit script, returning player (whole process)" "60 ms"
row bench_startup '^BM_QuitScript/first_run:1' "quit script, first run" "60 ms"
row bench_engine '^BM_PrefsChangeAndFlushLater200Keys' "Frame's save cost (change and hand-over)" "50 us"
row bench_engine '^BM_PrefsSave200Keys' "Store save on the frame (the old way, for comparison)" ""
row bench_render '^BM_SoftwareFrame720x1280' "Full software frame 720x1280" "4 ms"
row bench_render '^BM_OneBarMovesWholeFrame' "One bar moves, whole frame drawn" ""
row bench_render '^BM_OneBarMovesChangedRects' "One bar moves, changed rectangles only" "< whole frame"
row bench_render '^BM_UnchangedFrame' "Unchanged frame" ""
row bench_selection '^BM_LevelsScreenSteadyFrame' "Levels screen frame" "2 ms"
row bench_selection '^BM_LevelsStateFrame720x1280' "Levels screen frame, drawn at 720x1280" "2 ms"
row bench_selection '^BM_HomeScreenSteadyFrame' "Home screen frame" ""
row bench_levels '^BM_SolveWholeSet' "Solver, 3,370 6x6 puzzles, one thread" "0.25 s; 30 ns/position"
row bench_levels '^BM_SolveHardest' "Solver, hardest 6x6 puzzle" ""
for s in "$OUT"/bench_solver*.json; do
    [ -s "$s" ] || continue
    name=$(basename "$s" .json)
    jq -r '.benchmarks[] | select(.aggregate_name == "median") | .run_name' "$s" | while read -r run; do
        row "$name" "^$(printf '%s' "$run" | sed 's/[][\\.*^$+?(){}|]/\\&/g')\$" "Solver: $run" "6x6 30 ns, 8x8 60 ns; set 0.25 s, 0.05 s with --jobs"
    done
done
LEVELS="$BUILD/tools/levels/bars-levels"
if [ -x "$LEVELS" ]; then
    eight=$(ls resources/Levels/world4/level_4[1-9].json resources/Levels/world4/level_50.json 2>/dev/null | tr '\n' ' ')
    # shellcheck disable=SC2086
    [ -n "$eight" ] && timed "bars-levels solve, the ten 8x8 levels, one thread" "" "$LEVELS" solve --jobs 1 $eight
    timed "bars-levels check resources/Levels (200 levels), one thread" "" "$LEVELS" check --jobs 1 resources/Levels
    timed "bars-levels check resources/Levels, --jobs $(nproc)" "" "$LEVELS" check --jobs "$(nproc)" resources/Levels
fi
printf '| %s | %s | %s |\n' "Idle window, home screen (Xvfb): CPU of the idle part" "${idle:-- | -} |" "2 % of a core"
