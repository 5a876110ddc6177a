#!/usr/bin/env bash
# Configures and builds into build/ (or $JYX_BUILD_DIR): everything, tests and benchmarks
# included, unless the extra arguments (passed to cmake) say otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${JYX_BUILD_DIR:-build}
launcher=()
# A compiler cache, where the machine has one, makes rebuilds of other checkouts cheap.
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" \
  -DJYX_BUILD_TESTS=ON -DJYX_BUILD_BENCH=ON "$@" >/dev/null
cmake --build "$dir" -j"$(nproc)"
