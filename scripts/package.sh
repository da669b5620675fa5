#!/usr/bin/env bash
# Builds and tests the Debian packages xrv (the window programs) and xrv-tools (xrvctl and
# xrvsim) into build-package/ and lists them.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

# Debian's hardening flags (fortified functions, a stack protector, relocations read-only and
# bound at start) on the tested -O2 build; CPack strips the debug information.
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="$CPPFLAGS $CXXFLAGS" -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS"
cmake --build build-package
# What is packaged is what was tested; dialog tests draw real widgets without a display.
QT_QPA_PLATFORM=offscreen ctest --test-dir build-package --output-on-failure --no-tests=error \
    --timeout 300 -j "${XRV_TEST_JOBS:-$(nproc)}"
rm -f build-package/*.deb
(cd build-package && cpack -G DEB)
for deb in build-package/*.deb; do
    echo "== $deb ($(du -h "$deb" | cut -f1))"
    dpkg-deb --field "$deb" Package Version Section Depends Recommends Breaks Replaces
done
