#!/usr/bin/env bash
# Builds Quarvel with its tests and benchmark, warnings as errors, and runs every test twice: in a
# Release build, then in a Debug build under AddressSanitizer and UndefinedBehaviorSanitizer, where
# any report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --tests
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
jobs=$(nproc)
run() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DBUILD_TESTING=ON -DQUARVEL_BENCH=ON -DQUARVEL_WERROR=ON "$@"
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}
run build/release -DCMAKE_BUILD_TYPE=Release
run build/sanitize -DCMAKE_BUILD_TYPE=Debug -DQUARVEL_SANITIZE=ON
