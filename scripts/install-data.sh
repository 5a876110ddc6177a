#!/usr/bin/env bash
# Copies the shipped data folder into the user's data folder, the documents folder
# + "/Halvek/JYX 4", when that folder holds no database yet.
set -euo pipefail
cd "$(dirname "$0")/.."
docs=$(xdg-user-dir DOCUMENTS 2>/dev/null || true)
[ -n "$docs" ] && [ "$docs" != "$HOME" ] || docs="$HOME/Documents"
target="$docs/Halvek/JYX 4"
src=build/data/folder
if [ ! -d "$src" ]; then
  echo "No data folder was built ($src)."
  exit 0
fi
if [ -f "$target/gfunc4.jyx" ]; then
  echo "Data folder: $target"
  exit 0
fi
mkdir -p "$target"
cp -rn "$src"/. "$target"/
echo "Data folder installed: $target"
