#!/usr/bin/env bash
# Builds the standard C++ half (core, catalogue, the platform layer and the switcher's device
# model) for 64-bit Windows with MinGW-w64 into build-windows/, and runs its tests under Wine.
# Installs what is missing with apt-get first.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh windows

cmake --preset windows
cmake --build build-windows ${XRV_BUILD_JOBS:+-j "$XRV_BUILD_JOBS"}

# The prefix the toolchain's emulator runs the tests in, created before the tests start in
# parallel. One Wine server kept running serves them all; it can start once the server of
# wineboot (or of an earlier run) has ended. Its services are started before the first test:
# that start can take longer than the 5 s GoogleTest gives a program to list its tests.
export WINEPREFIX="$PWD/build-windows/wine" WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
# Wine names files on disk in the locale's encoding; without a UTF-8 one it cannot write a name
# such as 設定ファイル.dat.
export LC_ALL=C.UTF-8
[ -f "$WINEPREFIX/system.reg" ] || wineboot --init
wineserver --wait
wineserver --persistent
trap 'wineserver --kill || true' EXIT
wineboot

ctest --test-dir build-windows --output-on-failure --no-tests=error --timeout 300 \
    -j "${XRV_TEST_JOBS:-$(nproc)}"
