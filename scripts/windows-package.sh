#!/usr/bin/env bash
# Builds XRVSET, XRVNET, xrvctl and xrvsim for 64-bit Windows against the Qt of
# scripts/windows-qt.sh, and their installer build-windows-qt/xrv-VERSION-win64.exe.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/windows-qt.sh
bash scripts/install-deps.sh windows-package

cmake --preset windows-qt
cmake --build build-windows-qt ${XRV_BUILD_JOBS:+-j "$XRV_BUILD_JOBS"}
# One installer in the folder, of the version built.
rm -f build-windows-qt/xrv-*-win64.exe
(cd build-windows-qt && cpack)
