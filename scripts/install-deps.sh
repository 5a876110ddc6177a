#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
set -euo pipefail
pkgs=(g++ cmake ninja-build pkg-config
      libgtest-dev libgmock-dev libbenchmark-dev
      qt6-base-dev qt6-charts-dev qt6-svg-dev libqt6opengl6-dev libgl-dev zlib1g-dev
      libeigen3-dev libxlsxwriter-dev libgeographiclib-dev
      poppler-utils   # pdftotext: the tests read back what was printed to PDF
      ocl-icd-libopencl1    # OpenCL ICD loader, opened at run time by the numerical options
      clang-format          # the test command checks the sources' format
      clang                 # the test command checks that every source compiles with clang
      ccache                # compiler cache of the build script (~/.cache/ccache)
      qt6-translations-l10n # Qt's translations of its own dialogs (the chart language)
      python3)              # the unity build's and clang's checks (scripts/*-check.py)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get -o DPkg::Lock::Timeout=300 install -y -qq --no-install-recommends "${missing[@]}"
fi
