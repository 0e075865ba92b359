#!/bin/sh
# Builds the game and starts it in a window.
set -e
cd "$(dirname "$0")/.."
./scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc 2>/dev/null || echo 2)" --target bars
exec ./build/release/src/bars "$@"
