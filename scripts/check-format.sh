#!/usr/bin/env bash
# Fails when a C++ source of the tree differs from what .clang-format makes of it.
set -euo pipefail
cd "$(dirname "$0")/.."
find . -path './build*' -prune -o -path './.git' -prune -o \( -name '*.cpp' -o -name '*.h' \) \
  -type f -print0 | xargs -0 clang-format --dry-run --Werror
echo "Format check: every C++ source follows .clang-format."
