#!/bin/sh
# Builds everything (release and the sanitizer builds) and runs every test.
set -e
cd "$(dirname "$0")/.."
# Ninja for a new build folder when it is installed (a folder keeps its generator).
command -v ninja >/dev/null 2>&1 && export CMAKE_GENERATOR="${CMAKE_GENERATOR:-Ninja}"
./scripts/deps.sh --test
./scripts/format-check.sh
JOBS=$(nproc 2>/dev/null || echo 2)

# The engine core under the thread sanitizer: MainThread::Post, Event and the rest of
# the core must be race-free. Only the engine and sdk tests are built for it.
ENGINE_CORE_TESTS='^(ApplicationTest|ComponentLifecycleTest|EventTest|EventThreadsTest|InputTest|MainThreadTest|PrefsTest|RandomTest|RectTransformTest|ResourcesTest|ResourcesShippedTest|RoutineTest|SceneObjectTest|SceneTest|TimeTest)\.'
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j"$JOBS" --target tests_engine tests_sdk
# Kernels with wide address randomisation break the sanitizer's memory layout; run
# without randomisation where the system allows it.
NO_ASLR=""
if setarch "$(uname -m)" -R true 2>/dev/null; then NO_ASLR="setarch $(uname -m) -R"; fi
$NO_ASLR ctest --preset tsan -j"$JOBS" --no-tests=error -R "$ENGINE_CORE_TESTS"
# The advertising service's callbacks come on its worker thread and are handed to the
# main loop: that hand-over too.
$NO_ASLR ctest --preset tsan -j"$JOBS" --no-tests=error -R '^AdHandOverTest\.'


cmake --preset release >/dev/null
cmake --build --preset release -j"$JOBS"
ctest --preset release -j"$JOBS"

# The whole suite again under the address and undefined-behaviour sanitizers.
SUPPRESSIONS="$(pwd)/scripts/lsan-suppressions.txt"
export LSAN_OPTIONS="suppressions=$SUPPRESSIONS:print_suppressions=0"
cmake --preset asan >/dev/null
cmake --build --preset asan -j"$JOBS"
# Left to the release run: the install check (the sanitized program holds build paths
# on purpose) and the real-window play-through.
$NO_ASLR ctest --preset asan -j"$JOBS" -E '^(install_tree|WindowPlayThroughTest\.)'

# Four minutes of game time of random play under the same sanitizers: taps, drags, back
# keys and bar slides on every screen, failing on a fault or a log line that only a
# fault writes; its summary line gives the memory held at the start and the end.
MONKEY_DIR=$(mktemp -d)
$NO_ASLR build/asan/src/bars --headless --data-dir "$MONKEY_DIR" --monkey 240 --seed 18 >"$MONKEY_DIR/log" 2>&1 ||
  { tail -40 "$MONKEY_DIR/log"; exit 1; }
grep "^Monkey: " "$MONKEY_DIR/log"
rm -rf "$MONKEY_DIR"

# Each fuzz target for half a minute from its seeds (clang, ASan and UBSan).
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$JOBS"
$NO_ASLR ctest --preset fuzz -j"$JOBS" --no-tests=error
