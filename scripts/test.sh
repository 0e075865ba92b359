#!/bin/sh
# Builds everything (release and the sanitizer builds) and runs every test.
set -e
cd "$(dirname "$0")/.."
# Ninja for a new build folder when it is installed (a folder keeps its generator).
command -v ninja >/dev/null 2>&1 && export CMAKE_GENERATOR="${CMAKE_GENERATOR:-Ninja}"
./scripts/deps.sh --test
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
