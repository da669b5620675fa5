#!/usr/bin/env bash
# Builds the Debian package of the four programs into build-package/ and lists it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

# -O2 as the tested build; CPack strips the debug information.
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-package
(cd build-package && cpack -G DEB)
for deb in build-package/*.deb; do
    echo "== $deb ($(du -h "$deb" | cut -f1))"
    dpkg-deb --field "$deb" Package Version Depends Recommends
done
