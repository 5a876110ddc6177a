#!/usr/bin/env bash
# Runs jyxrun in every mode (1, 2 and 3, with the g-function interpolation and fast-scan
# switches) on the projects of tests/data/jyxrun and collects its printed results, its
# messages and the report files into one folder, so that two builds can be compared:
#   scripts/jyxrun-golden.sh BUILD_DIR OUT_DIR        (then: diff -r OUT_A OUT_B)
# The date and time lines of the reports are blanked.
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:?build folder}
out=${2:?output folder}
jyxrun=$(realpath "${JYXRUN:-$build/tools/jyxrun}")
data=$(realpath "$build/data/folder")
projects=$(realpath tests/data/jyxrun)
rm -rf "$out"
mkdir -p "$out"
for p in "$projects"/*.DAT; do
  name=$(basename "$p" .DAT)
  for mode in 1 2 3; do
    for sw in "" "--old-gfunc" "--no-fast-scan"; do
      [ "$mode" = 3 ] && [ "$sw" = "--old-gfunc" ] && continue
      case "$name" in HOURLY*) [ "$mode" = 3 ] && continue ;; esac
      tag="$name-m$mode${sw:+-${sw#--}}"
      dir="$out/$tag"
      mkdir -p "$dir"
      (cd "$dir" && "$jyxrun" --mode "$mode" --data "$data" --hourly "$projects/loads" \
        --yes $sw --out . "$p" >stdout.txt 2>stderr.txt; echo "exit: $?" >>stdout.txt)
      sed -i -e 's/Date: [0-9-]* Time: [0-9:]*/Date: - Time: -/' -e "s#$projects#PROJECTS#g" "$dir"/*.OUT "$dir"/stdout.txt 2>/dev/null
    done
  done
done
echo "$(ls "$out" | wc -l) runs in $out"
