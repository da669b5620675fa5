#!/usr/bin/env bash
# Installs the build and test dependencies that are missing, with apt-get; given package names,
# those instead.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang
  qt6-base-dev qt6-serialport-dev libqt6serialport6 qt6-base-dev-tools
  libgtest-dev libgmock-dev
  fonts-ipafont-gothic qt6-translations-l10n xvfb xauth x11-apps imagemagick socat
  librsvg2-bin
  desktop-file-utils appstream man-db bash-completion dpkg-dev file
  libgl-dev libxkbcommon-dev
)

if [ $# -gt 0 ]; then
  packages=("$@")
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
