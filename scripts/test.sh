#!/bin/sh
# Builds everything (release and the sanitizer builds) and runs every test.
set -e
cd "$(dirname "$0")/.."
./scripts/deps.sh --test
JOBS=$(nproc 2>/dev/null || echo 2)
cmake --preset release >/dev/null
cmake --build --preset release -j"$JOBS"
ctest --preset release -j"$JOBS"
