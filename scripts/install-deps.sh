#!/usr/bin/env bash
# Installs the missing Debian packages of the named sets with apt-get (no set: full).
#   bash scripts/install-deps.sh [SET...]
#   bash scripts/install-deps.sh --list [SET...]   prints the sets' packages, one a line
# XRV_APT_LOCK_TIMEOUT (seconds, default 600) bounds the wait for another apt or dpkg.
set -euo pipefail

declare -A sets
# Configuring the default preset needs GoogleTest and rsvg-convert, even to build one program;
# the font and Qt's translation are what the windows are drawn and labelled with, and Qt's
# Linguist tools build the programs' English.
sets[run]="cmake ninja-build g++
  qt6-base-dev qt6-base-dev-tools qt6-serialport-dev libqt6serialport6 libgl-dev libxkbcommon-dev
  qt6-l10n-tools qt6-tools-dev
  libgtest-dev libgmock-dev librsvg2-bin
  fonts-ipafont-gothic qt6-translations-l10n"
# xvfb-run needs xauth.
sets[virtual-display]="xvfb xauth"
# The run set, the test run's validators and tools, package.sh's tools and those for screenshots
# by hand: netbase's /etc/hosts lets the tests that bind to "localhost" resolve it (a minimal
# root lacks it), jq feeds xrvctl import through a pipe. The Debian source package builds and
# tests with this set: debian/control's Build-Depends, which a test keeps the same.
sets[full]="${sets[run]} ${sets[virtual-display]}
  desktop-file-utils appstream man-db bash-completion
  dpkg-dev file netbase
  clang x11-apps imagemagick socat jq"
# clang leaves libFuzzer's runtime to a Recommends, which --no-install-recommends skips; llvm
# brings llvm-symbolizer, without which a finding's stack shows no function names.
sets[fuzz]="cmake ninja-build clang libclang-rt-14-dev llvm"
sets[windows]="cmake ninja-build mingw-w64 wine wine64 googletest"
# Qt for Windows is built from Debian's source with the machine's own Qt tools and their CMake
# files (Qt6HostInfo and the *Tools packages come with qt6-base-dev); the programs' English is
# built by the machine's own lrelease.
sets[windows-qt]="cmake ninja-build mingw-w64 qt6-base-dev qt6-l10n-tools qt6-tools-dev dpkg-dev"
# The installer: icons rendered from the SVGs, Qt's Japanese translation, NSIS.
sets[windows-package]="${sets[windows-qt]} librsvg2-bin icoutils qt6-translations-l10n nsis"
# The installer tried under Wine on a virtual display, against the virtual switcher natively;
# its Japanese pages need the locale's sources (localedef into the check's own folder).
sets[windows-gui]="${sets[windows-package]} wine wine64 xvfb xauth x11-apps imagemagick
  qt6-base-dev qt6-serialport-dev libgl-dev libxkbcommon-dev librsvg2-bin libgtest-dev
  libgmock-dev g++ xdotool xclip fonts-ipafont-gothic locales"

me=install-deps.sh
list=0
if [ "${1:-}" = --list ]; then
    list=1
    shift
fi
[ $# -gt 0 ] || set -- full

packages=()
for set in "$@"; do
    if [ -z "${sets[$set]+x}" ]; then
        echo "$me: unknown set '$set' (sets: $(printf '%s\n' "${!sets[@]}" | sort | xargs))" >&2
        exit 2
    fi
    # Word splitting of the set's list is intended.
    # shellcheck disable=SC2206
    packages+=(${sets[$set]})
done
mapfile -t packages < <(printf '%s\n' "${packages[@]}" | awk '!seen[$0]++')

if [ "$list" = 1 ]; then
    printf '%s\n' "${packages[@]}"
    exit 0
fi

installed=$(dpkg-query -W -f='${db:Status-Status} ${Package}\n' "${packages[@]}" 2>/dev/null |
    awk '$1 == "installed" { print $2 }' || true)
missing=()
for p in "${packages[@]}"; do
    grep -qxF "$p" <<<"$installed" || missing+=("$p")
done
[ ${#missing[@]} -gt 0 ] || exit 0

# What to run as root when this user cannot: said, and nothing installed.
tell_root_command() {
    {
        echo "$me: these Debian packages are missing: ${missing[*]}"
        echo "$me: installing them needs root, and $*."
        echo "As root (for example in a shell from su -), run:"
        echo "    apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
        echo "and then this command again."
    } >&2
    exit 1
}

# sudo drops the environment, so the front end is set on the command.
as_root=(env DEBIAN_FRONTEND=noninteractive)
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || tell_root_command "this user is neither root nor has sudo"
    # sudo may ask for a password on a terminal; elsewhere it must manage without one.
    if [ -t 0 ]; then
        sudo true || tell_root_command "sudo did not run a command as root for this user"
    elif ! sudo -n true 2>/dev/null; then
        tell_root_command "sudo cannot run a command as root for this user without a password," \
            "and there is no terminal to ask for one on"
    fi
    as_root=(sudo "${as_root[@]}")
fi

timeout=${XRV_APT_LOCK_TIMEOUT:-600}
if ! [[ $timeout =~ ^[0-9]+$ ]]; then
    echo "$me: XRV_APT_LOCK_TIMEOUT must be a number of seconds, not '$timeout'" >&2
    exit 2
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
deadline=$((SECONDS + timeout))
told=0

# Who holds apt's or dpkg's locks, from /proc/locks, which any user may read. It names a file
# by its device (major:minor, hexadecimal) and inode: an inode number alone recurs on every
# file system.
lock_holders() {
    local file dev inode id pid
    for file in /var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock \
        /var/cache/apt/archives/lock; do
        read -r dev inode < <(stat -c '%d %i' "$file" 2>/dev/null) || continue
        id=$(printf '%02x:%02x:%s' $(((dev >> 8) & 0xfff | (dev >> 32) & ~0xfff)) \
            $((dev & 0xff | (dev >> 12) & ~0xff)) "$inode")
        # Waiting requests ("->") hold nothing.
        awk -v id="$id" '$2 != "->" && $6 == id { print $5 }' /proc/locks 2>/dev/null || true
    done | sort -un | while read -r pid; do
        echo "$(cat "/proc/$pid/comm" 2>/dev/null || echo '?') (pid $pid)"
    done | paste -sd, - | sed 's/,/, /g'
}

tell_lock_holders() {
    [ "$told" = 0 ] || return 0
    local holders
    holders=$(lock_holders)
    [ -n "$holders" ] || [ "${1:-}" = now ] || return 0
    echo "$me: the package manager is busy${holders:+ (held by $holders)};" \
        "waiting up to $timeout s for it to finish." >&2
    told=1
}

# What apt-get says when a lock stays taken: at once for the lists and archives locks, and after
# its timed wait for dpkg's ("Unable to acquire the dpkg frontend lock").
lock_errors=(-e '^E: Could not get lock' -e '^E: Unable to lock' -e '^E: Unable to acquire the dpkg')

# Runs apt-get until it gets its locks or the wait is over. apt-get waits for dpkg's lock itself
# (DPkg::Lock::Timeout), but fails at once on the lists and archives locks.
apt_get() {
    local status
    while true; do
        tell_lock_holders
        local left=$((deadline - SECONDS))
        [ "$left" -gt 0 ] || left=1
        set +e
        "${as_root[@]}" apt-get -qq -o DPkg::Lock::Timeout="$left" "$@" 2>&1 | tee "$log" |
            grep --line-buffered -v "${lock_errors[@]}"
        status=${PIPESTATUS[0]}
        set -e
        if [ "$status" -eq 0 ] || ! grep -q "${lock_errors[@]}" "$log"; then
            break
        fi
        if [ "$SECONDS" -ge "$deadline" ]; then
            grep -e '^E: ' "$log" >&2
            echo "$me: the package manager stayed busy for $timeout s; giving up" \
                "(XRV_APT_LOCK_TIMEOUT sets the wait)." >&2
            break
        fi
        tell_lock_holders now
        sleep 1
    done
    return "$status"
}

echo "$me: installing ${missing[*]}"
apt_get update
apt_get install -y --no-install-recommends "${missing[@]}"
