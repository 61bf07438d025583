#!/usr/bin/env bash
# Installs, builds and opens the game in a window. Extra arguments go to the game (e.g. --size 1024x768).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target desktop
exec build/default/desktop/desktop "$@"
