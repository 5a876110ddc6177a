#!/usr/bin/env bash
# Installs what is needed, builds, installs the shipped data folder where the program
# looks for it (when it holds no database yet) and starts the program.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh
scripts/install-data.sh
if [ -x build/app/jyx ]; then
  exec build/app/jyx
else
  echo "The data folder is installed; the window program is not built yet."
fi
