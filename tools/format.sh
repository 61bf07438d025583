#!/usr/bin/env bash
# Applies the repository's .clang-format to every tracked C++ file; with --check, lists the files
# that differ from it and fails instead.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || tools/setup.sh
mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.hpp' '*.cc')
if [ "${1:-}" = "--check" ]; then
    bad=0
    for f in "${files[@]}"; do
        if ! clang-format --dry-run --Werror "$f" >/dev/null 2>&1; then
            echo "not formatted: $f"
            bad=1
        fi
    done
    exit "$bad"
fi
clang-format -i "${files[@]}"
