#!/bin/sh
# Fails when a C++ file of the tree is not formatted as .clang-format says; prints the
# files and the first lines clang-format would change. Format one with clang-format -i.
set -e
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "format-check: clang-format is not installed (scripts/deps.sh --test)"; exit 1; }
files=$(git ls-files 'src/*.h' 'src/*.cpp' 'tests/*.h' 'tests/*.cpp' 'bench/*.h' 'bench/*.cpp' 'tools/*.h' 'tools/*.cpp' 'fuzz/*.h' 'fuzz/*.cpp')
[ -n "$files" ] || exit 0
if ! echo "$files" | xargs -P "$(nproc 2>/dev/null || echo 2)" -n 40 clang-format --dry-run -Werror 2>/tmp/format-check.$$; then
    grep -E '^[^ ].*: error:' /tmp/format-check.$$ | sed 's/:[0-9]*:[0-9]*: error:.*//' | sort -u | sed 's/^/not formatted: /'
    rm -f /tmp/format-check.$$
    exit 1
fi
rm -f /tmp/format-check.$$
