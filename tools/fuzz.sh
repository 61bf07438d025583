#!/usr/bin/env bash
# Builds the fuzz targets (clang's libFuzzer with the address and undefined-behaviour sanitizers)
# and runs each from its seed corpus in fuzz/corpus/<name> for SECONDS (default 5). A finding stops
# the run with status 1 and leaves its input in build/fuzz/findings.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-5}
tools/setup.sh --fuzz
cmake --preset fuzz
cmake --build --preset fuzz -j "$(nproc)"
findings=build/fuzz/findings
mkdir -p "$findings"
export UBSAN_OPTIONS="suppressions=$PWD/fuzz/ubsan.supp:print_stacktrace=1:halt_on_error=1"
export ASAN_OPTIONS="detect_leaks=1"
for name in settings strings atlas script rounds; do
  work=$(mktemp -d)
  echo "fuzz_$name: ${seconds}s from fuzz/corpus/$name"
  # New inputs go to the scratch folder; the seed corpus in the repository is only read.
  if ! build/fuzz/fuzz/fuzz_$name -max_total_time="$seconds" -timeout=20 -print_final_stats=0 \
      -artifact_prefix="$findings/$name-" "$work" "fuzz/corpus/$name" 2>"$findings/$name.log"; then
    tail -n 40 "$findings/$name.log"
    rm -rf "$work"
    echo "fuzz_$name found a fault; its input is in $findings" >&2
    exit 1
  fi
  rm -rf "$work"
done
