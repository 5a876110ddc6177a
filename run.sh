#!/usr/bin/env bash
# Installs what is needed, builds the program with its data folder (no tests, no
# benchmarks), installs the shipped data folder where the program looks for it (when it
# holds no database yet) and starts the program. JYX_NO_START=1 stops before the start.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
# The program a user starts needs no debug information: optimised as the tests build it.
JYX_BUILD_DIR=build scripts/build.sh -DJYX_BUILD_TESTS=OFF -DJYX_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG"
scripts/install-data.sh
[ -z "${JYX_NO_START:-}" ] || exit 0
if [ -x build/app/jyx ]; then
  exec build/app/jyx
else
  echo "The data folder is installed; the window program is not built yet."
fi
