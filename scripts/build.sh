#!/usr/bin/env bash
# Configures and builds into build/ (or $JYX_BUILD_DIR): everything, tests and benchmarks
# included, unless the extra arguments (passed to cmake) say otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${JYX_BUILD_DIR:-build}
launcher=()
# A compiler cache, where the machine has one, makes rebuilds and other checkouts cheap. It
# lives in the user's cache folder. With precompiled headers (-DJYX_PCH=ON) the cache keeps
# the sources only with this sloppiness (and -fpch-preprocess, set in CMakeLists.txt).
if command -v ccache >/dev/null; then
  export CCACHE_DIR=${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/ccache}
  launcher=("-DCMAKE_CXX_COMPILER_LAUNCHER=env;CCACHE_SLOPPINESS=pch_defines,time_macros;ccache")
fi
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" \
  -DJYX_BUILD_TESTS=ON -DJYX_BUILD_BENCH=ON "$@" >/dev/null
cmake --build "$dir" -j"$(nproc)"
