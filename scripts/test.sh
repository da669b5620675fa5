#!/usr/bin/env bash
# Installs what is missing, builds everything into build/ and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh full

# Dialog tests draw real widgets without a display.
export QT_QPA_PLATFORM=offscreen

cmake --preset default
cmake --build build
ctest --test-dir build --output-on-failure --no-tests=error --timeout 300 \
    -j "${XRV_TEST_JOBS:-$(nproc)}"
