#!/usr/bin/env bash
# Builds Qt's base modules (Core, Gui, Widgets, Network, Test, the Windows platform and style
# plugins) for 64-bit Windows with MinGW-w64 from Debian's source package of qt6-base, once,
# into ~/.cache/xrv-qt-mingw/qt, which later runs reuse. Prints nothing when it is there.
# XRV_BUILD_JOBS bounds the build's parallel jobs.
# The source comes from the machine's own apt sources, as a deb-src list kept in the cache.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

cache=$HOME/.cache/xrv-qt-mingw
prefix=$cache/qt
[ -f "$prefix/.complete" ] && exit 0

# One build at a time: a second run waits for the first and then finds Qt there.
mkdir -p "$cache"
exec 9>"$cache/.lock"
if ! flock -n 9; then
    echo "windows-qt.sh: another run is building Qt in $cache; waiting for it" >&2
    flock 9
fi
[ -f "$prefix/.complete" ] && exit 0

bash scripts/install-deps.sh windows-qt

apt_dirs=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$cache/apt/sources"
    -o Dir::State::Lists="$cache/apt/lists")
mkdir -p "$cache/apt/sources" "$cache/apt/lists/partial" "$cache/src"
sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
    >"$cache/apt/sources/debian.sources"
apt-get -qq "${apt_dirs[@]}" update
(cd "$cache/src" && apt-get -qq "${apt_dirs[@]}" source --download-only qt6-base)

src=$cache/src/qtbase
rm -rf "$src" "$cache/build"
dpkg-source --no-check -x "$cache"/src/qt6-base_*.dsc "$src" >/dev/null

# Qt's tools (moc, rcc, uic) are the machine's own, of the same version. The +dfsg source lacks
# wintab.h, hence no tablet events; MinGW-w64 has no ICU. The Windows platform plugin of this
# version needs OpenGL, which it loads at run time.
cmake -S "$src" -B "$cache/build" -G Ninja -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
    -DFEATURE_tabletevent=OFF -DFEATURE_icu=OFF -DFEATURE_dbus=OFF \
    -DFEATURE_sql=OFF -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF \
    -DFEATURE_openssl=OFF
cmake --build "$cache/build" ${XRV_BUILD_JOBS:+-j "$XRV_BUILD_JOBS"}
cmake --install "$cache/build" >/dev/null
touch "$prefix/.complete"
