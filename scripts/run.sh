#!/usr/bin/env bash
# Builds Quarvel alone, without its tests or benchmark, and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/app -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DQUARVEL_BENCH=OFF
cmake --build build/app -j "$(nproc)"
exec build/app/ui/quarvel "$@"
