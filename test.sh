#!/usr/bin/env bash
# Installs what is needed, builds with warnings as errors and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/check-format.sh
# Everything (program, tests, developer tools, benchmarks) without debug information. The
# tests include a brief run of every benchmark (label bench) and the comparison of jyxrun's
# outputs with tests/data/golden (jyxrun_golden_outputs).
JYX_BUILD_DIR=${JYX_BUILD_DIR:-build-test} scripts/build.sh -DJYX_WERROR=ON \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG"
# Every source of that build compiles with clang as well (checked, not compiled to code).
scripts/clang-check.py "${JYX_BUILD_DIR:-build-test}"
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
ctest --test-dir "${JYX_BUILD_DIR:-build-test}" --output-on-failure -j"$(nproc)"
