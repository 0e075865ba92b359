#!/bin/sh
# Builds the game and starts it in a window.
set -e
cd "$(dirname "$0")/.."
# Ninja for a new build folder when it is installed (a folder keeps its generator).
command -v ninja >/dev/null 2>&1 && export CMAKE_GENERATOR="${CMAKE_GENERATOR:-Ninja}"
./scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc 2>/dev/null || echo 2)" --target bars
exec ./build/release/src/bars "$@"
